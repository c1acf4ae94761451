#pragma once

#include <QObject>

namespace kivo {

class StickerStudio;

// The custom tab ("Ảnh riêng"): a picture of the user's own becomes a sticker as the file holds it.
class StickerCustom : public QObject {
    Q_OBJECT

public:
    explicit StickerCustom(StickerStudio& studio);

    // The image panel over the focused window (the sheet); the chosen picture, read on the picture
    // pool (StickerPictureLoad) and kept as the file holds it (StickerPicturePanel::PickedPicture), is
    // laid on top as a sticker and selected. A cancel, no
    // file or a failed read ends without a word; a file that holds no picture Kivo can read is refused
    // with the studio's notice.
    Q_INVOKABLE void chooseCustomSticker();

private:
    StickerStudio& studio_;
};

} // namespace kivo
