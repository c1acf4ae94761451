#pragma once

#include "core/ai/ai_key_store.h"
#include "core/base/file_path.h"

#include <functional>
#include <memory>

namespace kivo {

// The keyring, woken only for a user who keeps a key in it. Reaching the desktop's keyring starts its
// service when it is not running, and on some desktops a locked keyring then asks for its password:
// a user who never stored a key must never meet either. So a small note beside the program's data
// says what this program knows of the keyring: that it saved a key there, or that none of its keys
// is there. Only the first makes a read ask the keyring. Saving and forgetting are the user's own acts
// and always reach the keyring.
class RememberedAIKeyStore final : public AIKeyStore {
public:
    // `marker` gives the note's path when it is needed (the data folder may not exist yet when the
    // store is made). `savedBeforeMarking` tells whether a key may have been saved by a version that
    // wrote no note: the user kept online-AI settings then.
    RememberedAIKeyStore(std::shared_ptr<AIKeyStore> keyring, std::function<FilePath()> marker,
                         std::function<bool()> savedBeforeMarking = {});

    // The keyring's answer when the note says a key is kept there; none, untouched, when it says none
    // is. A note that cannot be read (nor its path had), or says anything else, counts as a kept key,
    // so that a stored key is never lost to a disk fault. Without a note the keyring is asked only when
    // settings from before the notes say a key may be there, and at most until it has answered:
    // its answer is noted either way, as is "none" when there are no such settings, so that a user
    // who keeps no key (one for the session only) wakes the keyring at no later start.
    std::optional<QString> read() override;
    // Notes the key as kept first: a key in the keyring is never left unnoted. When the keyring then
    // refuses, the note goes back to what it said.
    void save(const QString& key) override;
    // The keyring first; once it has let the key go, the note says none is kept.
    void forget() override;

private:
    // What the note says; `unknown` when there is none.
    enum class Kept { unknown, key, none };
    Kept noted() const;
    // Writes the note; `unknown` removes it. Throws when it cannot.
    void note(Kept kept) const;
    // The same, where a note that fails only costs a read of the keyring at a later start.
    void noteIfPossible(Kept kept) const;

    std::shared_ptr<AIKeyStore> keyring_;
    std::function<FilePath()> marker_;
    std::function<bool()> savedBeforeMarking_;
};

} // namespace kivo
