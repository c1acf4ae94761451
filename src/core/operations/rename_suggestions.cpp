/*
 * Judges a file name by its tokens: first whether the stem has meaningful ones, then how many in
 * the whole name begin with "final".
 */
#include "core/operations/rename_suggestions.h"

#include "core/classification/tokens.h"
#include "core/models/file_record.h"

#include <algorithm>

namespace kivo::RenameSuggestions {

bool questionable(const QString& filename) {
    if (Tokens::meaningful(splitName(filename).stem).isEmpty()) {
        return true;
    }
    const QStringList tokens = Tokens::all(filename);
    return std::ranges::count_if(tokens, [](const QString& token) { return token.startsWith(u"final"); }) >= 2;
}

} // namespace kivo::RenameSuggestions
