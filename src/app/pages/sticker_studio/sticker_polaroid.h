#pragma once

#include "app/pages/sticker_studio/sticker_picture_panel.h"
#include "core/stickers/newest_image_search.h"
#include "core/stickers/sticker_design.h"

#include <QByteArray>
#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace kivo {

class StickerStudio;

// The polaroid tab: a polaroid of the project's newest picture, found by a search of its folder, or of
// a picture the user picks, with the caption and the clip chosen below it. Caption and clip stay for
// every later polaroid; nothing is saved.
//
// The search walks the project's folder on a worker, where the newest picture is also read, decoded
// and made a PNG: a photo of many megapixels takes a second or more. Only the result comes back to the
// interface's thread, where the state changes.
class StickerPolaroid : public QObject {
    Q_OBJECT

    Q_PROPERTY(QString polaroidCaptionInput READ polaroidCaptionInput WRITE setPolaroidCaptionInput NOTIFY
                   polaroidCaptionInputChanged)
    Q_PROPERTY(QString polaroidClipType READ polaroidClipType WRITE setPolaroidClipType NOTIFY polaroidClipTypeChanged)
    Q_PROPERTY(bool isScanningRecentImage READ isScanningRecentImage NOTIFY isScanningRecentImageChanged)

public:
    // Where the newest-image search runs: a job handed to the picture pool, unless a test runs it
    // otherwise (at once, or later by hand).
    using BackgroundRunner = std::function<void(std::function<void()> job)>;

    // The studio's notices of the search: none found (or the newest cannot be read), and the polaroid
    // stuck on, with the file's full name.
    static const QString recentImageNotFoundNotice;
    static QString recentImageAddedNotice(const QString& fileName);

    explicit StickerPolaroid(StickerStudio& studio);

    // The newest picture below the project's folder, searched for on a worker while
    // isScanningRecentImage holds, becomes a polaroid stuck on as PNG at its full size, or at the size
    // it is drawn (StickerSpace::pictureSide) when larger than 4096 × 4096, or the notice says none was
    // found; a result that arrives after the studio is gone is dropped. Picking shows the studio's
    // image panel, and the picture, kept as the file holds it (StickerPicturePanel::PickedPicture),
    // becomes a polaroid without a word, as a cancel or a failed read ends; a file that holds no
    // picture Kivo can read is refused with the studio's notice. The picked file is read on the picture
    // pool (StickerPictureLoad). Both take the caption field (or the file's name) and the chosen clip,
    // and leave both as they are.
    Q_INVOKABLE void loadRecentProjectImage();
    Q_INVOKABLE void pickManualPolaroidImage();

    QString polaroidCaptionInput() const;
    void setPolaroidCaptionInput(const QString& caption);
    QString polaroidClipType() const;
    void setPolaroidClipType(const QString& clip);
    bool isScanningRecentImage() const;

    BackgroundRunner runInBackground;

    // After every change of the design: what changed is announced.
    void follow(const StickerDesign& before);

Q_SIGNALS:
    void polaroidCaptionInputChanged();
    void polaroidClipTypeChanged();
    void isScanningRecentImageChanged();

private:
    // On the interface's thread, with the search's result: the newest picture stuck on, or the notice
    // that there is none.
    void deliverRecentImage(const std::optional<StickerPicturePanel::PickedPicture>& newest);
    void addPolaroid(bool recent, const QByteArray& bytes, const QString& fileName);

    StickerStudio& studio_;
};

} // namespace kivo
