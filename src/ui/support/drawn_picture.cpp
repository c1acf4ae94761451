#include "ui/support/drawn_picture.h"

#include "platform/pictures/picture_pool.h"
#include "platform/pictures/remembered_pictures.h"

#include <QBuffer>
#include <QImageReader>

namespace kivo {

namespace {

// A raster picture whose header says it has at most this many pixels decodes in a few milliseconds;
// anything larger, or anything whose size the header does not tell, is made on the pool.
constexpr qint64 quickPixels = qint64(1) << 20;
constexpr qsizetype quickBytes = qsizetype(16) << 20;

bool quickToDecode(const QByteArray& bytes) {
    if (bytes.size() > quickBytes) return false;
    QBuffer buffer;
    buffer.setData(bytes);
    buffer.open(QIODevice::ReadOnly);
    QImageReader reader(&buffer);
    const QSize size = reader.size();
    return size.isValid() && !reader.format().startsWith("svg") && qint64(size.width()) * size.height() <= quickPixels;
}

// An item is handed the same bytes again and again (at every move of its sticker): the very same
// array is told without comparing its megabytes.
bool sameBytes(const std::optional<QByteArray>& a, const std::optional<QByteArray>& b) {
    if (!a || !b) return !a && !b;
    return a->size() == b->size() && (a->constData() == b->constData() || *a == *b);
}

} // namespace

DrawnPicture::DrawnPicture(QObject& owner, QSize box, ThumbnailReader::DecodeScope scope, std::function<void()> arrived)
    : owner_(owner), box_(box), scope_(scope), arrived_(std::move(arrived)) {}

bool DrawnPicture::setBytes(const std::optional<QByteArray>& bytes) {
    if (sameBytes(bytes, bytes_)) return false;
    bytes_ = bytes;
    // The picture of the bytes before is no longer wanted: skipped if not started, else dropped.
    making_.cancel();
    loading_ = false;
    if (!bytes || bytes->isEmpty()) {
        picture_ = QImage();
        return true;
    }
    if (const std::optional<QImage> known = RememberedPictures::find(*bytes, box_, scope_)) {
        picture_ = *known;
        return true;
    }
    if (quickToDecode(*bytes)) {
        picture_ = RememberedPictures::decode(*bytes, box_, scope_);
        return true;
    }
    picture_ = QImage();
    loading_ = true;
    making_ = PicturePool::run<QImage>(
        &owner_, [bytes = *bytes, box = box_, scope = scope_] { return RememberedPictures::decode(bytes, box, scope); },
        [this](const std::optional<QImage>& made) {
            picture_ = made.value_or(QImage());
            loading_ = false;
            arrived_();
        });
    return true;
}

} // namespace kivo
