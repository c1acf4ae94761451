#pragma once

#include "core/models/project.h"
#include "render/asset_catalogue.h"

#include <QImage>
#include <QRectF>
#include <QSizeF>
#include <QString>

#include <optional>

class QPainter;

// The stickers as the studio's canvas draws them, one face per sticker: sized for the canvas and
// its unit u (the canvas side ÷ 512 points), the sizes the sticker's `scale` s enlarges grown by it
// and the others not, so that a badge at scale 2 has twice the text in the same padding. A face is
// drawn at the painter's scale (the screen's pixel ratio, say): its shadows and white die-cut rim
// keep their widths in points and come out as sharp as the rest. Placing, turning and dragging a
// face is the canvas's business; the final icon's drawing of the same stickers is
// render/sticker_composition.h, with sizes of its own.
namespace kivo {

// What a sticker shows, chosen by `stickerKind` compared exactly ("Dymo" is no label tape): the
// label tape, the washi tape, the instant photo, and for "buddy" the live avatar ("bot_" + type),
// a mascot picture ("kivo", "kivo_happy", "kivo_sleepy") or the companion's emoji; any other kind
// is the plain sticker: its emoji when it has one (an empty one too), else its status badge, else
// its picture when that decodes, else nothing.
enum class StickerFaceKind {
    nothing,
    emoji,
    badge,
    picture,
    labelTape,
    washiTape,
    polaroid,
    avatar,
    mascot,
    companion
};

class StickerFace {
public:
    // The face of `sticker` on a canvas of unit `unit`. `picture` is `customImageData` decoded (null
    // when absent or undecodable): the caller may keep it while the bytes stay the same. Mascot
    // pictures come from `assets` when the face is painted.
    StickerFace(const FolderStickerItem& sticker, double unit, QImage picture,
                AssetPictures assets = AssetCatalogue::image);

    StickerFaceKind kind() const { return kind_; }
    // The drawing's own size in points, shadows, rim and clip left out; what the canvas pads, hits
    // and outlines when selected. Empty for nothing.
    QSizeF size() const { return size_; }
    // How far past its size a face may draw (rim, shadows, a polaroid's clip), on every side.
    double bleed() const;

    // For "washi": the look it gets ("grid" for any unknown pattern). For "polaroid": the clip it
    // gets, empty for none. For a mascot: the catalogue's picture name.
    const QString& washiPattern() const { return washiPattern_; }
    const QString& polaroidClip() const { return polaroidClip_; }
    const QString& mascotPicture() const { return mascotPicture_; }
    // For "polaroid": where the photo (or its placeholder) lies in the face.
    QRectF photoSquare() const;
    // For the live avatar, which the canvas shows itself: the type's raw value and the colour text,
    // none for the type's own.
    const QString& avatarType() const { return avatarType_; }
    const std::optional<QString>& avatarColor() const { return avatarColor_; }

    // Draws the face with its top left corner at (0, 0) of the painter's coordinates; the live
    // avatar draws nothing here.
    void paint(QPainter& painter) const;

private:
    void paintEmoji(QPainter& painter, double fontSize) const;
    void paintBadge(QPainter& painter) const;
    void paintFitted(QPainter& painter, const QImage& image) const;
    void paintLabelTape(QPainter& painter) const;
    void paintWashiTape(QPainter& painter) const;
    void paintWashiPattern(QPainter& painter) const;
    void paintPolaroid(QPainter& painter) const;
    void paintPolaroidClip(QPainter& painter) const;

    FolderStickerItem sticker_;
    double unit_;
    QImage picture_;
    AssetPictures assets_;
    StickerFaceKind kind_ = StickerFaceKind::nothing;
    QSizeF size_;
    QString washiPattern_;
    QString polaroidClip_;
    QString mascotPicture_;
    QString avatarType_;
    std::optional<QString> avatarColor_;
};

} // namespace kivo
