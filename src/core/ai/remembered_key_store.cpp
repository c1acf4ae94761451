#include "core/ai/remembered_key_store.h"

#include "core/base/sys_calls.h"
#include "core/persistence/local_store.h"

#include <fcntl.h>

namespace kivo {

RememberedAIKeyStore::RememberedAIKeyStore(std::shared_ptr<AIKeyStore> keyring, std::function<FilePath()> marker)
    : keyring_(std::move(keyring)), marker_(std::move(marker)) {}

bool RememberedAIKeyStore::marked() const {
    try {
        return store_io::read(marker_()).has_value();
    } catch (const std::exception&) {
        return true;
    }
}

void RememberedAIKeyStore::unmark() const {
    // A marker left behind only costs one read of the keyring at the next start.
    try {
        sys::unlinkAt(AT_FDCWD, marker_().nativeBytes().c_str(), 0);
    } catch (const std::exception&) {
    }
}

std::optional<QString> RememberedAIKeyStore::read() {
    if (!marked()) {
        return std::nullopt;
    }
    return keyring_->read();
}

void RememberedAIKeyStore::save(const QString& key) {
    const bool wasMarked = marked();
    if (!wasMarked) {
        store_io::write(marker_(), QByteArrayLiteral("A key for online AI is kept in the keyring.\n"));
    }
    try {
        keyring_->save(key);
    } catch (...) {
        if (!wasMarked) {
            unmark();
        }
        throw;
    }
}

void RememberedAIKeyStore::forget() {
    keyring_->forget();
    unmark();
}

} // namespace kivo
