#include "core/metadata/content_type.h"

#include "core/models/file_record.h"

#include <QHash>
#include <QMimeDatabase>

#include <deque>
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

std::optional<QString> forFileName(QStringView name) {
    const qsizetype dot = extensionDot(name);
    if (dot < 0 || dot + 1 == name.size()) {
        return std::nullopt;
    }
    const QStringView extension = name.sliced(dot + 1);

    // Each thread first asks the answers it has already fetched, without a lock: every file of a
    // listing asks, and a listing holds a handful of extensions. The keys are views of `seen`.
    thread_local std::deque<QString> seen;
    thread_local QHash<QStringView, std::optional<QString>> fetched;
    if (const auto found = fetched.constFind(extension); found != fetched.constEnd()) {
        return *found;
    }

    static std::mutex mutex;
    static QHash<QString, std::optional<QString>> known;
    std::optional<QString> answer;
    {
        std::lock_guard lock(mutex);
        // Case is kept in the key: a few patterns are case-sensitive ("*.C" is C++ source, "*.c" is C).
        const QString key = extension.toString();
        auto found = known.constFind(key);
        if (found == known.constEnd()) {
            found = known.insert(key, lookUp(key));
        }
        answer = *found;
    }
    seen.push_back(extension.toString());
    fetched.insert(QStringView(seen.back()), answer);
    return answer;
}

} // namespace kivo::ContentType
