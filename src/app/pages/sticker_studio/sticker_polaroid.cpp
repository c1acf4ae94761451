#include "app/pages/sticker_studio/sticker_polaroid.h"

#include "app/pages/sticker_studio/sticker_picture_panel.h"
#include "app/pages/sticker_studio/sticker_studio.h"
#include "core/stickers/sticker_commands.h"
#include "platform/pictures/picture_file.h"
#include "platform/pictures/picture_pool.h"
#include "platform/pictures/remembered_pictures.h"
#include "platform/thumbnails/thumbnail_reader.h"
#include "render/folder_styling.h"
#include "render/sticker_space.h"

#include <QCoreApplication>
#include <QImageReader>
#include <QPointer>

namespace kivo {

const QString StickerPolaroid::recentImageNotFoundNotice =
    QStringLiteral("ℹ️ Không tìm thấy ảnh trong folder dự án. Bạn có thể chọn ảnh từ máy!");

QString StickerPolaroid::recentImageAddedNotice(const QString& fileName) {
    return QStringLiteral("✓ Đã dán ảnh mới nhất: “") + fileName + QStringLiteral("”");
}

StickerPolaroid::StickerPolaroid(StickerStudio& studio)
    : QObject(&studio), runInBackground([](std::function<void()> job) { PicturePool::pool().start(std::move(job)); }),
      studio_(studio) {}

QString StickerPolaroid::polaroidCaptionInput() const {
    return studio_.design().polaroidCaptionInput;
}

void StickerPolaroid::setPolaroidCaptionInput(const QString& caption) {
    studio_.assign(&StickerDesign::polaroidCaptionInput, caption);
}

QString StickerPolaroid::polaroidClipType() const {
    return studio_.design().polaroidClipType;
}

void StickerPolaroid::setPolaroidClipType(const QString& clip) {
    studio_.assign(&StickerDesign::polaroidClipType, clip);
}

bool StickerPolaroid::isScanningRecentImage() const {
    return studio_.design().isScanningRecentImage;
}

namespace {

// The largest picture kept at its full size: the largest decoded whole (4096 × 4096, 64 MB).
constexpr int largestFullSide = 4096;

// The picture in the file at `path`, never through a link in its place, read as it is decoded: at its
// full size while that is at most largestFullSide square, else at the size it is drawn, since a
// poster of many megapixels at full size would take hundreds of megabytes to decode and to keep; null
// when it holds none.
QImage recentPicture(const FilePath& path) {
    const std::optional<PictureFile::Opened> opened = PictureFile::open(path, PictureFile::LastLink::refused);
    if (!opened) {
        return {};
    }
    const DescriptorSource source(opened->fd.get(), opened->size);
    // The size its header tells, read no further than the header; none for what Qt cannot size.
    SourceDevice header(source);
    const QSize size = QImageReader(&header).size();
    const bool full = size.isValid() && size.width() <= largestFullSide && size.height() <= largestFullSide;
    const int side = full ? largestFullSide : StickerSpace::pictureSide;
    return ThumbnailReader::decode(source, QSize(side, side), ThumbnailReader::DecodeScope::picturesOnly);
}

// The newest candidate, and only it (an older picture would not be what the user just made), as the PNG
// of its picture with its name; none when it cannot be read. Its picture is remembered at the size the
// canvas draws it, so that the polaroid is drawn at once.
std::optional<StickerPicturePanel::PickedPicture> newestPicture(const std::vector<ImageCandidate>& candidates) {
    if (candidates.empty()) {
        return std::nullopt;
    }
    const FilePath& newest = candidates.front().file;
    std::optional<QByteArray> png = FolderStyling::pngData(recentPicture(newest), StickerPicturePanel::keptPngQuality);
    if (!png) {
        return std::nullopt;
    }
    constexpr int side = StickerSpace::pictureSide;
    RememberedPictures::decode(*png, QSize(side, side), ThumbnailReader::DecodeScope::picturesOnly);
    return StickerPicturePanel::PickedPicture{std::move(*png), newest.name()};
}

} // namespace

void StickerPolaroid::loadRecentProjectImage() {
    studio_.assign(&StickerDesign::isScanningRecentImage, true);
    const FilePath root = studio_.design().project.destinationFolder;
    // The guard is read on the interface's thread only, where the studio lives and dies.
    QPointer<StickerPolaroid> polaroid(this);
    runInBackground([root, polaroid] {
        std::optional<StickerPicturePanel::PickedPicture> newest = newestPicture(newestImageCandidates(root));
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [polaroid, newest = std::move(newest)] {
                if (polaroid) {
                    polaroid->deliverRecentImage(newest);
                }
            },
            Qt::QueuedConnection);
    });
}

void StickerPolaroid::deliverRecentImage(const std::optional<StickerPicturePanel::PickedPicture>& newest) {
    studio_.assign(&StickerDesign::isScanningRecentImage, false);
    if (!newest) {
        studio_.assign(&StickerDesign::feedbackNotice, std::optional(recentImageNotFoundNotice));
        return;
    }
    addPolaroid(true, newest->bytes, newest->fileName);
    studio_.assign(&StickerDesign::feedbackNotice, std::optional(recentImageAddedNotice(newest->fileName)));
}

void StickerPolaroid::pickManualPolaroidImage() {
    studio_.pictureLoad()->pick([this](const StickerPicturePanel::PickedPicture& picked) {
        addPolaroid(false, picked.bytes, picked.fileName);
    });
}

void StickerPolaroid::addPolaroid(bool recent, const QByteArray& bytes, const QString& fileName) {
    const StickerDesign& design = studio_.design();
    const QString caption = StickerCommands::polaroidCaption(design.polaroidCaptionInput, fileName);
    RandomSource& random = studio_.random();
    studio_.add(recent ? StickerCommands::recentPolaroid(random, bytes, caption, design.polaroidClipType)
                       : StickerCommands::pickedPolaroid(random, bytes, caption, design.polaroidClipType));
}

void StickerPolaroid::follow(const StickerDesign& before) {
    const StickerDesign& now = studio_.design();
    announceChange(before, now, &StickerDesign::polaroidCaptionInput, this,
                   &StickerPolaroid::polaroidCaptionInputChanged);
    announceChange(before, now, &StickerDesign::polaroidClipType, this, &StickerPolaroid::polaroidClipTypeChanged);
    announceChange(before, now, &StickerDesign::isScanningRecentImage, this,
                   &StickerPolaroid::isScanningRecentImageChanged);
}

} // namespace kivo

#include "moc_sticker_polaroid.cpp"
