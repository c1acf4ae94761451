#pragma once

#include "core/ai/ai_key_store.h"
#include "core/base/file_path.h"

#include <functional>
#include <memory>

namespace kivo {

// The keyring, woken only for a user who keeps a key in it. Reaching the desktop's keyring starts its
// service when it is not running, and on some desktops a locked keyring then asks for its password:
// a user who never stored a key must never meet either. So a small marker file beside the program's
// data says that this program saved a key; without it a read answers "no key" without asking the
// keyring. Saving and forgetting are the user's own acts and always reach the keyring.
class RememberedAIKeyStore final : public AIKeyStore {
public:
    // `marker` gives the marker's path when it is needed (the data folder may not exist yet when the
    // store is made). `savedBeforeMarking` tells whether a key may have been saved by a version that
    // wrote no marker: the user kept online-AI settings then.
    RememberedAIKeyStore(std::shared_ptr<AIKeyStore> keyring, std::function<FilePath()> marker,
                         std::function<bool()> savedBeforeMarking = {});

    // None, untouched, without the marker; the keyring's answer with it. A marker that cannot be read
    // (nor its path had) counts as present, so that a stored key is never lost to a disk fault. Without
    // the marker but with settings from before it, the keyring is asked, and a key found there is marked.
    std::optional<QString> read() override;
    // Writes the marker first: a key in the keyring is never left unmarked. When the keyring then
    // refuses, a marker this call wrote goes again.
    void save(const QString& key) override;
    // The keyring first; the marker goes once the keyring has let the key go.
    void forget() override;

private:
    bool marked() const;
    void mark() const;
    void unmark() const;

    std::shared_ptr<AIKeyStore> keyring_;
    std::function<FilePath()> marker_;
    std::function<bool()> savedBeforeMarking_;
};

} // namespace kivo
