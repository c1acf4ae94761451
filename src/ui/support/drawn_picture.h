#pragma once

#include "platform/pictures/picture_pool.h"
#include "platform/thumbnails/thumbnail_reader.h"

#include <QByteArray>
#include <QImage>
#include <QObject>
#include <QSize>

#include <functional>
#include <optional>

namespace kivo {

// The picture of some bytes, as an item that draws them holds it, made where it costs the interface
// nothing: at once when it is remembered (a pick decodes what it takes) or small, otherwise on the
// picture pool, meanwhile null. `arrived` runs on the interface thread when a picture made there is
// in place; new bytes, or the owner's end, drop one still coming. It lives as a member of `owner`.
class DrawnPicture {
public:
    DrawnPicture(QObject& owner, QSize box, ThumbnailReader::DecodeScope scope, std::function<void()> arrived);
    ~DrawnPicture() { making_.cancel(); }
    DrawnPicture(const DrawnPicture&) = delete;
    DrawnPicture& operator=(const DrawnPicture&) = delete;

    // Whether the bytes differ from those held; the picture follows them.
    bool setBytes(const std::optional<QByteArray>& bytes);
    const QImage& picture() const { return picture_; }
    // Bytes are held whose picture is still being made.
    bool loading() const { return loading_; }

private:
    QObject& owner_;
    QSize box_;
    ThumbnailReader::DecodeScope scope_;
    std::function<void()> arrived_;
    std::optional<QByteArray> bytes_;
    QImage picture_;
    bool loading_ = false;
    PicturePool::Ticket making_;
};

} // namespace kivo
