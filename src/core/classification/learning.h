#pragma once

#include "core/base/instant.h"
#include "core/base/uuid.h"
#include "core/models/learning_data.h"

#include <QString>

#include <optional>

namespace kivo::Learning {

// Records that a file of this name was confirmed for one project (and, optionally, that another
// project was wrong for it): a new feedback entry, and one more confirmation (rejection) for every
// meaningful token of the name without its extension. A rejected project equal to the confirmed
// one counts only as the confirmation.
void record(LearningData& learning, const QString& filename, const Uuid& confirmed, const std::optional<Uuid>& rejected,
            Instant now);

// Undoes one recorded decision exactly and forgets it; an unknown id changes nothing.
void reverse(LearningData& learning, const Uuid& feedbackID);

} // namespace kivo::Learning
