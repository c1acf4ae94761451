#include "core/metadata/content_type.h"

#include "core/models/file_record.h"

#include <QHash>
#include <QMimeDatabase>

#include <mutex>

namespace kivo::ContentType {

namespace {

std::optional<QString> lookUp(const QString& extension) {
    // A neutral stem makes the answer a function of the extension only: the file's own stem could
    // match a whole-name or multi-dot pattern and make one extension's cached answer depend on which
    // file happened to be seen first.
    const QMimeType type =
        QMimeDatabase().mimeTypeForFile(QStringLiteral("file.") + extension, QMimeDatabase::MatchExtension);
    if (!type.isValid() || type.isDefault()) {
        return std::nullopt;
    }
    return type.name();
}

} // namespace

std::optional<QString> forFileName(const QString& name) {
    const std::optional<QString> extension = splitName(name).extension;
    if (!extension || extension->isEmpty()) {
        return std::nullopt;
    }

    static std::mutex mutex;
    static QHash<QString, std::optional<QString>> known;
    std::lock_guard lock(mutex);
    // Case is kept in the key: a few patterns are case-sensitive ("*.C" is C++ source, "*.c" is C).
    auto found = known.constFind(*extension);
    if (found == known.constEnd()) {
        found = known.insert(*extension, lookUp(*extension));
    }
    return *found;
}

} // namespace kivo::ContentType
