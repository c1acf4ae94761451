#include "core/models/file_record.h"

#include <charconv>
#include <set>

namespace kivo {

NameParts splitName(const QString& name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    if (dot <= 0) {
        return NameParts{name, std::nullopt};
    }
    return NameParts{name.left(dot), name.mid(dot + 1)};
}

QString extensionOf(const QString& name) {
    return splitName(name).extension.value_or(QString());
}

QString FileRecord::fileExtension() const {
    return extensionOf(filename()).toLower();
}

QString exactDecimal(double value) {
    // Fixed notation without a precision is the shortest form that reads back exactly.
    char buffer[400];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed);
    QString text = QString::fromLatin1(buffer, result.ptr - buffer);
    if (!text.contains(u'.')) {
        text += QStringLiteral(".0");
    }
    return text;
}

QString FileRecord::fingerprint() const {
    return url.path() + u'|' + QString::number(identity.device) + u'|' + QString::number(identity.inode) + u'|' +
           QString::number(identity.size) + u'|' + exactDecimal(identity.modified.unixSeconds());
}

Category CategoryRules::infer(const QString& extension) {
    static const std::set<QString> working{"psd", "psb", "ai", "sketch", "fig", "indd"};
    static const std::set<QString> exported{"jpg", "jpeg", "png", "webp", "svg", "gif", "tiff", "mp4", "mov"};
    static const std::set<QString> assets{"zip", "otf", "ttf", "woff", "woff2", "7z"};
    const QString lower = extension.toLower();
    if (working.contains(lower)) return Category::working;
    if (exported.contains(lower)) return Category::exportFolder;
    if (assets.contains(lower)) return Category::assets;
    return Category::reference;
}

std::optional<Category> CategoryRules::ofFolder(const FilePath& folder, const FilePath& projectFolder) {
    if (folder == projectFolder || !folder.isWithin(projectFolder)) {
        return std::nullopt;
    }
    return json::fromRawValue<Category>(folder.components().at(projectFolder.components().size()));
}

Category CategoryRules::inFolder(const QString& extension, const FilePath& folder, const FilePath& projectFolder) {
    return ofFolder(folder, projectFolder).value_or(infer(extension));
}

bool FileKinds::isPicture(const QString& extension) {
    static const std::set<QString> pictures{"png", "jpg", "jpeg", "webp", "gif", "heic", "tif", "tiff", "bmp", "svg"};
    return pictures.contains(extension.toLower());
}

} // namespace kivo
