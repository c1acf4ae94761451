#include "core/ai/remembered_key_store.h"

#include "core/base/sys_calls.h"
#include "core/persistence/local_store.h"

#include <fcntl.h>

namespace kivo {

RememberedAIKeyStore::RememberedAIKeyStore(std::shared_ptr<AIKeyStore> keyring, std::function<FilePath()> marker,
                                           std::function<bool()> savedBeforeMarking)
    : keyring_(std::move(keyring)), marker_(std::move(marker)), savedBeforeMarking_(std::move(savedBeforeMarking)) {}

bool RememberedAIKeyStore::marked() const {
    try {
        return store_io::read(marker_()).has_value();
    } catch (const std::exception&) {
        return true;
    }
}

void RememberedAIKeyStore::mark() const {
    store_io::write(marker_(), QByteArrayLiteral("A key for online AI is kept in the keyring.\n"));
}

void RememberedAIKeyStore::unmark() const {
    // A marker left behind only costs one read of the keyring at the next start.
    try {
        sys::unlinkAt(AT_FDCWD, marker_().nativeBytes().c_str(), 0);
    } catch (const std::exception&) {
    }
}

std::optional<QString> RememberedAIKeyStore::read() {
    if (marked()) {
        return keyring_->read();
    }
    if (!savedBeforeMarking_ || !savedBeforeMarking_()) {
        return std::nullopt;
    }
    std::optional<QString> key = keyring_->read();
    if (key) {
        // Marked once, the key is found the same way as one saved now; a marker that cannot be
        // written only means the keyring is asked again at the next start.
        try {
            mark();
        } catch (const std::exception&) {
        }
    }
    return key;
}

void RememberedAIKeyStore::save(const QString& key) {
    const bool wasMarked = marked();
    if (!wasMarked) {
        mark();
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
