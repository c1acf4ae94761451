#include "core/metadata/metadata.h"

#include "core/base/errors.h"
#include "core/metadata/content_type.h"
#include "core/metadata/file_attributes.h"

namespace kivo::Metadata {

FileIdentity identity(const FilePath& url, const FileAttributes& attributes) {
    if (attributes.kind != ItemKind::regularFile || !attributes.complete) {
        throw KivoError(notAPlainFile(url.name()));
    }
    return FileIdentity{attributes.device, attributes.inode, attributes.size, attributes.modified};
}

FileIdentity identity(const FilePath& url) {
    return identity(url, readAttributes(url));
}

bool unchanged(const FileRecord& file) {
    return namingFailures(file.filename(), [&] { return identity(file.url); }) == file.identity;
}

FileRecord record(const FilePath& url, const FilePath& source) {
    return record(url, source, readAttributes(url));
}

FileRecord record(const FilePath& url, const FilePath& source, const FileAttributes& attributes) {
    std::optional<QString> contentType = ContentType::forFileName(url.nameView());
    return FileRecord{url, source, identity(url, attributes), attributes.created, std::move(contentType)};
}

} // namespace kivo::Metadata
