#include "app/view_model/view_rows.h"

namespace kivo::ViewRows {

const QByteArrayList projectRoles{"id", "name", "folder"};

QVariantMap project(const Project& project) {
    return {{QStringLiteral("id"), uuidText(project.id)},
            {QStringLiteral("name"), project.name},
            {QStringLiteral("folder"), project.destinationFolder.path()}};
}

const QByteArrayList fileRoles{"id", "name", "fileExtension", "confidence"};

QVariantMap file(const Classification& file) {
    return {{QStringLiteral("id"), file.id()},
            {QStringLiteral("name"), file.file.filename()},
            {QStringLiteral("fileExtension"), file.file.fileExtension()},
            {QStringLiteral("confidence"), json::rawValue(file.state)}};
}

} // namespace kivo::ViewRows
