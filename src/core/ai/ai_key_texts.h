#pragma once

#include <QString>

// What the user reads when the keyring cannot give, keep or drop the model key. Each text is kept once
// here, so that every key store says the same and the interface's translation tables can follow it.
// The keyring's own messages never reach the user.
namespace kivo::AIKeyTexts {

inline QString unavailable() {
    return QStringLiteral(
        "AI key is unavailable in the keyring. Unlock your computer and save the key again in Settings.");
}

inline QString couldNotUpdate() {
    return QStringLiteral("Could not update the AI key in the keyring.");
}

// A locked or missing keyring is what makes a first save fail here; the key for this session only
// still works without one.
inline QString couldNotSave() {
    return QStringLiteral("Could not save the AI key in the keyring. Check that the keyring is unlocked, or use the "
                          "key for this session only.");
}

inline QString couldNotRemove() {
    return QStringLiteral("Could not remove the AI key from the keyring.");
}

// Forgetting the key went as far as it could: the key held for the session is gone and online AI is
// off, but the keyring kept its item.
inline QString forgetLeftStoredKey() {
    return QStringLiteral("Session key cleared and online AI disabled. Keyring removal failed; a previously saved "
                          "key may remain. Check the keyring manager on your computer.");
}

} // namespace kivo::AIKeyTexts
