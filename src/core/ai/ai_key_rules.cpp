/*
 * Checks a model key's length and characters, and throws the same message whichever of them fails.
 */
#include "core/ai/ai_key_rules.h"

#include "core/base/errors.h"
#include "core/base/unicode_text.h"

#include <algorithm>

namespace kivo::AIKeyRules {

void validate(const QString& key) {
    // Counted in bytes, not characters: ten two-byte letters already reach the minimum of 20.
    const qsizetype bytes = key.toUtf8().size();
    const QList<uint> codePoints = key.toUcs4();
    const bool usable =
        bytes >= shortestKeyBytes && bytes <= longestKeyBytes &&
        std::all_of(codePoints.begin(), codePoints.end(), [](uint codePoint) {
            return codePoint == u'_' || codePoint == u'-' || UnicodeText::isAlphanumeric(char32_t(codePoint));
        });
    if (!usable) {
        throw KivoError(QStringLiteral("Nhập khóa API Gemini hợp lệ trong Cài đặt."));
    }
}

} // namespace kivo::AIKeyRules
