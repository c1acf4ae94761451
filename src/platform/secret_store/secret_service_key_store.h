#pragma once

#include "core/ai/ai_key_store.h"

#include <chrono>

namespace kivo {

// The model key as one item of the desktop's Secret Service (the user's default keyring), reached
// through libsecret. The keyring keeps it encrypted with the login password and hands it out only
// while it is unlocked.
//
// Every call talks to the keyring asynchronously on a main context of its own and gives up after
// `timeout`, whatever the keyring does: a locked keyring with a desktop prompter would otherwise
// block the caller forever. A call never unlocks anything and never asks for a prompt, and no message
// of libsecret, GLib or D-Bus leaves it: failures are the texts of AIKeyTexts. Calls may come from
// any thread, one at a time per thread.
class SecretServiceKeyStore final : public AIKeyStore {
public:
    static constexpr std::chrono::milliseconds defaultTimeout{10'000};

    explicit SecretServiceKeyStore(std::chrono::milliseconds timeout = defaultTimeout);

    std::optional<QString> read() override;
    void save(const QString& key) override;
    void forget() override;

private:
    std::chrono::milliseconds timeout_;
};

} // namespace kivo
