/*
 * Hands QML scenes sample data by forwarding each call to the picture, project or sticker-row
 * code, keeping no state of its own.
 */
#include "ui/preview/preview_pictures.h"

#include "app/view_model/view_rows.h"
#include "core/models/project.h"
#include "render/sample_pictures.h"

namespace kivo {

QByteArray PreviewPictures::heart() const {
    return SamplePictures::heart();
}

QByteArray PreviewPictures::landscape() const {
    return SamplePictures::landscape();
}

QVariant PreviewPictures::project(const QString& name) const {
    // The folder is plain concatenation: "Demo" becomes /home/me/Projects/Demo.
    return QVariant::fromValue(Project::make(name, FilePath::absolute(QStringLiteral("/home/me/Projects/") + name)));
}

StickerValue PreviewPictures::sticker(const QVariantMap& fields) const {
    return StickerValue(ViewRows::stickerFromRow(fields));
}

} // namespace kivo

#include "moc_preview_pictures.cpp"
