/*
 * Lets a one-line note decide whether a read goes on to the keyring. Both read and save start by
 * turning the note into a Kept value; without a note, read works out the answer and tries to write
 * it down. A failed note write reaches the caller only from save, before the keyring is touched.
 */
#include "core/ai/remembered_key_store.h"

#include "core/base/sys_calls.h"
#include "core/persistence/local_store.h"

#include <fcntl.h>

namespace kivo {

RememberedAIKeyStore::RememberedAIKeyStore(std::shared_ptr<AIKeyStore> keyring, std::function<FilePath()> marker,
                                           std::function<bool()> savedBeforeMarking)
    : keyring_(std::move(keyring)), marker_(std::move(marker)), savedBeforeMarking_(std::move(savedBeforeMarking)) {}

namespace {

// Untranslated: the file's own contents, which only Kivo reads back.
const QByteArray keptText = QByteArrayLiteral("A key for online AI is kept in the keyring.\n");
const QByteArray noneText =
    QByteArrayLiteral("No key for online AI is kept in the keyring.\n"); // Untranslated: as above.

} // namespace

RememberedAIKeyStore::Kept RememberedAIKeyStore::noted() const {
    try {
        const std::optional<QByteArray> text = store_io::read(marker_(), DocumentBounds::marker);
        if (!text) {
            return Kept::unknown;
        }
        // Only the exact text, final newline included, gives none; the same sentence cut short by
        // one byte gives key.
        return *text == noneText ? Kept::none : Kept::key;
    } catch (const std::exception&) {
        return Kept::key;
    }
}

void RememberedAIKeyStore::note(Kept kept) const {
    switch (kept) {
    case Kept::key:
        store_io::write(marker_(), keptText);
        return;
    case Kept::none:
        store_io::write(marker_(), noneText);
        return;
    case Kept::unknown:
        sys::unlinkAt(AT_FDCWD, marker_().nativeBytes().c_str(), 0);
        return;
    }
}

void RememberedAIKeyStore::noteIfPossible(Kept kept) const {
    try {
        note(kept);
    } catch (const std::exception&) {
    }
}

std::optional<QString> RememberedAIKeyStore::read() {
    switch (noted()) {
    case Kept::key:
        return keyring_->read();
    case Kept::none:
        return std::nullopt;
    case Kept::unknown:
        break;
    }
    // The constructor's default leaves this function empty, and calling an empty std::function
    // throws, so it is tested first.
    if (!savedBeforeMarking_ || !savedBeforeMarking_()) {
        noteIfPossible(Kept::none);
        return std::nullopt;
    }
    // A keyring that cannot answer is asked again at the next start.
    std::optional<QString> key = keyring_->read();
    noteIfPossible(key ? Kept::key : Kept::none);
    return key;
}

void RememberedAIKeyStore::save(const QString& key) {
    const Kept before = noted();
    if (before != Kept::key) {
        note(Kept::key);
    }
    try {
        keyring_->save(key);
    } catch (...) {
        // With key before, an older key may still be in the keyring, so the note stays; with
        // unknown before, this removes the note just written.
        if (before != Kept::key) {
            noteIfPossible(before);
        }
        throw;
    }
}

void RememberedAIKeyStore::forget() {
    // An exception here skips the next line, so the note stays as it was.
    keyring_->forget();
    noteIfPossible(Kept::none);
}

} // namespace kivo
