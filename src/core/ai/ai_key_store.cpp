/*
 * Serves a desktop without a keyring: reading reports no key, while saving and forgetting throw.
 */
#include "core/ai/ai_key_store.h"

#include "core/ai/ai_key_rules.h"
#include "core/ai/ai_key_texts.h"
#include "core/base/errors.h"

namespace kivo {

std::optional<QString> NoAIKeyStore::read() {
    return std::nullopt;
}

void NoAIKeyStore::save(const QString& key) {
    // Checked first, so a malformed key gets its own message.
    AIKeyRules::validate(key);
    throw KivoError(AIKeyTexts::couldNotSave());
}

void NoAIKeyStore::forget() {
    throw KivoError(AIKeyTexts::couldNotRemove());
}

} // namespace kivo
