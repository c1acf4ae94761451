/*
 * Runs one pick from panel to result: the file is read on the picture pool, then the answer clears
 * the loading state and either shows a refusal, hands the picture to the caller or does nothing.
 */
#include "app/pages/sticker_studio/sticker_picture_load.h"

#include "app/pages/sticker_studio/sticker_studio.h"
#include "platform/pictures/picture_pool.h"

namespace kivo {

StickerPictureLoad::StickerPictureLoad(StickerStudio& studio) : QObject(&studio), studio_(studio) {}

StickerPictureLoad::~StickerPictureLoad() {
    reading_.cancel();
}

void StickerPictureLoad::pick(Taken taken) {
    ImageChooser* chooser = studio_.imageChooser();
    if (!chooser) {
        return;
    }
    const std::optional<FilePath> chosen = chooser->chooseImage(StickerPicturePanel::panel());
    if (!chosen) {
        return;
    }
    // One still being read is dropped: this one's answer ends the loading.
    reading_.cancel();
    setFileName(chosen->name());
    // The job gets its own copy of the path, since `chosen` ends with this call.
    reading_ = PicturePool::run<StickerPicturePanel::Reading>(
        this, [file = *chosen] { return StickerPicturePanel::read(file); },
        [this, taken = std::move(taken)](const std::optional<StickerPicturePanel::Reading>& reading) {
            setFileName(std::nullopt);
            if (reading) finish(*reading, taken);
        });
}

void StickerPictureLoad::finish(const StickerPicturePanel::Reading& reading, const Taken& taken) {
    if (reading.refusal) {
        studio_.assign(&StickerDesign::feedbackNotice, reading.refusal);
        return;
    }
    if (!reading.picture) {
        return;
    }
    // Cleared before `taken` runs, because the callback may set a notice of its own, as the
    // cover's does; the other order would erase it.
    studio_.assign(&StickerDesign::feedbackNotice, std::optional<QString>());
    taken(*reading.picture);
}

void StickerPictureLoad::setFileName(std::optional<QString> name) {
    // Picking a file of the same name during a read emits nothing.
    if (fileName_ == name) return;
    fileName_ = std::move(name);
    Q_EMIT loadingChanged();
}

} // namespace kivo

#include "moc_sticker_picture_load.cpp"
