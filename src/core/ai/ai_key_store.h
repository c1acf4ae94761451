#pragma once

#include <QString>

#include <optional>

namespace kivo {

// Where the user's model key is kept between runs: one item in the desktop's keyring. Every failure
// is a KivoError with one of AIKeyTexts' messages; a store never falls back to a file and never asks
// the user anything (a read must not unlock the keyring or show a prompt).
class AIKeyStore {
public:
    virtual ~AIKeyStore() = default;

    // The stored key exactly as it was saved, or none when no key is stored. Throws the unavailable
    // text when the key exists but cannot be read (a locked keyring, an unreadable item, no keyring).
    virtual std::optional<QString> read() = 0;
    // Validates the key (AIKeyRules) and stores it, replacing a stored key.
    virtual void save(const QString& key) = 0;
    // Removes the stored key; nothing stored counts as removed.
    virtual void forget() = 0;
};

// A desktop without a keyring: nothing is stored, so reading finds no key, and saving or forgetting
// refuses with its text. The key for this session only still works.
class NoAIKeyStore final : public AIKeyStore {
public:
    std::optional<QString> read() override;
    void save(const QString& key) override;
    void forget() override;
};

} // namespace kivo
