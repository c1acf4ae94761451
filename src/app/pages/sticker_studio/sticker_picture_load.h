#pragma once

#include "app/pages/sticker_studio/sticker_picture_panel.h"
#include "platform/pictures/picture_pool.h"

#include <QObject>
#include <QString>

#include <functional>
#include <optional>

namespace kivo {

class StickerStudio;

// The picture the studio is reading after the user chose it in the image panel: an own sticker, a
// picked polaroid or the own cover. The panel goes at once; the file is read and decoded on the
// picture pool while `loading` holds and `fileName` names it, and the sheet lets no input through to
// its controls meanwhile: a click made while a huge picture loads lands on nothing. One at a time: a
// newer pick replaces one still being read (skipped when it has not started), and the studio's end
// drops it.
class StickerPictureLoad : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool loading READ loading NOTIFY loadingChanged)
    Q_PROPERTY(QString fileName READ fileName NOTIFY loadingChanged)

public:
    using Taken = std::function<void(const StickerPicturePanel::PickedPicture&)>;

    explicit StickerPictureLoad(StickerStudio& studio);
    ~StickerPictureLoad() override;

    // Shows the panel. A chosen picture is handed to `taken` back on the interface thread with the
    // studio's notice cleared (an earlier refusal would speak of a pick since made good); a file that
    // holds no picture is refused with the notice naming it; a cancel or a file that cannot be read
    // ends without a word.
    void pick(Taken taken);

    bool loading() const { return fileName_.has_value(); }
    QString fileName() const { return fileName_.value_or(QString()); }

Q_SIGNALS:
    void loadingChanged();

private:
    void setFileName(std::optional<QString> name);
    void finish(const StickerPicturePanel::Reading& reading, const Taken& taken);

    StickerStudio& studio_;
    PicturePool::Ticket reading_;
    std::optional<QString> fileName_;
};

} // namespace kivo
