/*
 * Turns projects and classified files into rows of named values for QML. Each role list names the
 * same keys as the map built below it, so a key added to one belongs in the other too.
 */
#include "app/view_rows.h"

namespace kivo::ViewRows {

const QByteArrayList projectRoles{"id", "name", "folder", "aliases", "status"};

QVariantMap project(const Project& project) {
    return {{QStringLiteral("id"), uuidText(project.id)},
            {QStringLiteral("name"), project.name},
            {QStringLiteral("folder"), project.destinationFolder.path()},
            {QStringLiteral("aliases"), project.aliases},
            {QStringLiteral("status"), json::rawValue(project.status)}};
}

const QByteArrayList fileRoles{"id", "name", "fileExtension", "size", "confidence", "category", "projectID", "fingerprint"};

// A file without a prediction still gets a projectID, as an empty text, so the rows all have the
// same keys. The confidence role carries the classification's state.
QVariantMap file(const Classification& file) {
    const auto prediction = file.prediction();
    return {{QStringLiteral("id"), file.id()},
            {QStringLiteral("name"), file.file.filename()},
            {QStringLiteral("fileExtension"), file.file.fileExtension()},
            // A double is exact up to 8 PiB and reaches QML as a plain number.
            {QStringLiteral("size"), double(file.file.identity.size)},
            {QStringLiteral("confidence"), json::rawValue(file.state)},
            {QStringLiteral("category"), json::rawValue(file.category)},
            {QStringLiteral("projectID"), prediction ? uuidText(prediction->projectID) : QString()},
            {QStringLiteral("fingerprint"), file.file.fingerprint()}};
}

} // namespace kivo::ViewRows
