#pragma once

#include "core/models/project.h"
#include "core/stickers/random_source.h"
#include "core/stickers/sticker_design.h"

#include <QByteArray>
#include <QString>

// The stickers the studio's tabs add: each a complete sticker with a new id, placed at random near
// the middle of the design. The random values of one sticker are drawn in the order its function
// names them, so that a scripted source can predict every field.
namespace kivo::StickerCommands {

// An embossed label: x in [−20, 20], y in [−10, 30], tilt in [−8, 8]; the text and tape colour as
// given, no rim.
FolderStickerItem dymoLabel(RandomSource& random, const QString& text, const QString& colorHex);
// A strip of washi tape: x in [−30, 30], y in [−20, 20], tilt in [−14, 14]; the preset's pattern and
// text, no colour (the pattern brings its own), no rim.
FolderStickerItem washiTape(RandomSource& random, const QString& pattern, const QString& text);
// A status badge: x in [−25, 25], y in [−10, 30], tilt in [−10, 10]; the text and colour, a rim and no
// kind (a badge is told by its text).
FolderStickerItem badge(RandomSource& random, const QString& text, const QString& color);
// An emoji: x in [−30, 30], then tilt in [−16, 16], then y in [−10, 40]; a rim.
FolderStickerItem emoji(RandomSource& random, const QString& emoji);
// The user's own picture, its bytes as the file held them: at (0, 10), tilt in [−8, 8], a rim.
FolderStickerItem customPicture(RandomSource& random, const QByteArray& bytes);

// A polaroid of the project's newest picture (its PNG bytes): x in [−30, 30], y in [−10, 20], tilt in
// [−10, 10]; a rim, the caption and the clip as given.
FolderStickerItem recentPolaroid(RandomSource& random, const QByteArray& png, const QString& caption,
                                 const QString& clip);
// A polaroid of a picture the user picked, its bytes as the file held them: at (0, 10), tilt in
// [−8, 8]; a rim, the caption and the clip as given.
FolderStickerItem pickedPolaroid(RandomSource& random, const QByteArray& bytes, const QString& caption,
                                 const QString& clip);
// A polaroid's caption: what the user typed, exactly, when there is any; else the picture's file name
// without its last extension ("a.b.png" → "a.b"; a hidden name such as ".png" has none).
QString polaroidCaption(const QString& input, const QString& fileName);

// The desk buddies. The live avatar of the mascot shape with this raw value ("alien"), as "bot_" and
// the raw value, and a mascot picture by its id ("kivo_happy"), both sitting where the tab perch is
// but at their own size, the picture tilted by −4°; a companion emoji with its id (no prefix): x in
// [−50, 50], y in [30, 90], tilt in [−8, 8], at 1.05. All with a rim.
FolderStickerItem avatarBuddy(const QString& type);
FolderStickerItem mascotBuddy(const QString& id);
FolderStickerItem companionBuddy(RandomSource& random, const QString& id, const QString& emoji);

// The tab perch: left of and below the design's centre, on the front pocket just under the folder's
// tab, where a buddy sits upright and a little larger.
inline constexpr double perchX = -70;
inline constexpr double perchY = 110;
inline constexpr double perchScale = 1.05;
// `design` with its selected sticker, whatever its kind, moved to the perch, upright and at the
// perch's size; nothing when no sticker is selected. The selection stays.
StickerDesign snappedToPerch(StickerDesign design);

// The text of the next label: what the user typed, exactly, when there is any; else the project's
// name.
QString dymoLabelText(const QString& input, const QString& projectName);

// `design` with `sticker` laid on top of every other and selected.
StickerDesign adding(StickerDesign design, FolderStickerItem sticker);

} // namespace kivo::StickerCommands
