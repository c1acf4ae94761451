#pragma once

#include "core/models/learning_data.h"

#include <QString>

#include <optional>
#include <vector>

namespace kivo::LearnedChoices {

// One learned association as the diagnostics list it: the token, the project's name (or a note that
// the project is gone), how often it was confirmed and rejected, and its strength, e.g.
// "lumen → Lumen Rebrand · +3 / −1 · độ mạnh 24".
QString associationLine(const Association& association, const std::optional<QString>& projectName);

// The decisions worth offering to undo: the last ten recorded, newest first.
std::vector<Feedback> recentDecisions(const std::vector<Feedback>& feedback);

} // namespace kivo::LearnedChoices
