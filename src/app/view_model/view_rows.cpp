#include "app/view_model/view_rows.h"

#include "app/view_model/byte_count.h"

namespace kivo::ViewRows {

const QByteArrayList projectRoles{"id", "name", "folder", "folderColor"};

QVariantMap project(const Project& project) {
    return {{QStringLiteral("id"), uuidText(project.id)},
            {QStringLiteral("name"), project.name},
            {QStringLiteral("folder"), project.destinationFolder.path()},
            {QStringLiteral("folderColor"), project.folderColor.value_or(QString())}};
}

const QByteArrayList fileRoles{"id", "name", "fileExtension", "confidence"};

QVariantMap file(const Classification& file) {
    return {{QStringLiteral("id"), file.id()},
            {QStringLiteral("name"), file.file.filename()},
            {QStringLiteral("fileExtension"), file.file.fileExtension()},
            {QStringLiteral("confidence"), json::rawValue(file.state)}};
}

const QByteArrayList fileRecordRoles{"id", "record", "filename", "fileExtension", "fingerprint", "sizeText"};

QVariantMap fileRecord(const FileRecord& file) {
    return {{QStringLiteral("id"), file.id()},
            {QStringLiteral("record"), QVariant::fromValue(file)},
            {QStringLiteral("filename"), file.filename()},
            {QStringLiteral("fileExtension"), file.fileExtension()},
            {QStringLiteral("fingerprint"), file.fingerprint()},
            {QStringLiteral("sizeText"), ByteCount::fileText(file.identity.size)}};
}

} // namespace kivo::ViewRows
