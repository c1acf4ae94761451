#pragma once

#include <QString>

namespace kivo::RenameSuggestions {

// Whether a file name is unclear enough to deserve a suggested name: its stem says nothing
// meaningful ("final.psd", "Screenshot 2024.png"), or the name is marked final twice or more
// ("Poster final final.psd").
bool questionable(const QString& filename);

} // namespace kivo::RenameSuggestions
