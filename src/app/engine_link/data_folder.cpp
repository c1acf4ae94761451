#include "app/engine_link/data_folder.h"

#include "core/ai/remembered_key_store.h"
#include "core/base/errors.h"
#include "core/persistence/local_store.h"

#include <QFileInfo>
#include <QStandardPaths>

#include <cerrno>

namespace kivo {

FilePath defaultDataFolder() {
    const auto base = FilePath::fromPath(QStandardPaths::writableLocation(QStandardPaths::GenericDataLocation));
    if (!base) {
        // No home folder to put it in: the error for a missing folder says so.
        throw SystemError(ENOENT);
    }
    store_io::createFolders(*base);
    return base->appending(QStringLiteral("Kivo"));
}

std::shared_ptr<AIKeyStore> notedAIKeys(std::shared_ptr<AIKeyStore> keyring) {
    return std::make_shared<RememberedAIKeyStore>(
        std::move(keyring), [] { return defaultDataFolder().appending(QStringLiteral("ai-key-stored")); },
        [] { return QFileInfo::exists((defaultDataFolder() / QStringLiteral("online-ai.json")).path()); });
}

} // namespace kivo
