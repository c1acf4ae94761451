/*
 * Resolves the data folder and wraps a keyring with lookups inside it; asking for the location
 * creates nothing, while defaultDataFolder also makes the parent.
 */
#include "app/engine_link/data_folder.h"

#include "core/ai/remembered_key_store.h"
#include "core/base/errors.h"
#include "core/persistence/local_store.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

namespace kivo {

std::optional<FilePath> dataFolderLocation() {
    const auto base = FilePath::fromPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    return base ? std::optional(base->appending(QStringLiteral("Kivo"))) : std::nullopt;
}

FilePath defaultDataFolder() {
    const std::optional<FilePath> folder = dataFolderLocation();
    if (!folder) {
        // No home folder to put it in: the error for a missing folder says so.
        throw SystemError(ENOENT);
    }
    // Only the parent is made here, so a returned path may not exist yet.
    store_io::createFolders(folder->parent());
    return *folder;
}

std::shared_ptr<AIKeyStore> notedAIKeys(std::shared_ptr<AIKeyStore> keyring) {
    // Both lambdas resolve the folder when invoked, so a missing home folder throws from the
    // lookup itself.
    return std::make_shared<RememberedAIKeyStore>(
        std::move(keyring), [] { return defaultDataFolder().appending(QStringLiteral("ai-key-stored")); },
        [] { return QFileInfo::exists((defaultDataFolder() / QStringLiteral("online-ai.json")).path()); });
}

} // namespace kivo
