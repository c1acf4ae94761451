#pragma once

#include "core/base/instant.h"
#include "core/base/json_codec.h"
#include "core/base/uuid.h"

#include <QString>
#include <QStringList>

#include <algorithm>
#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// How often a token was confirmed for, or rejected from, one project.
struct Association {
    QString token;
    Uuid projectID;
    std::int64_t confirmations = 0;
    std::int64_t rejections = 0;

    QString id() const { return token + u'|' + uuidText(projectID); }
    // A rejection weighs half again as much as a confirmation; clamped to -80 ... 95. Counts come from
    // a document on disk, so the weighing is done wide enough that no count can overflow it.
    std::int64_t strength() const {
        const __int128 weighed = __int128{16} * confirmations - __int128{24} * rejections;
        return static_cast<std::int64_t>(std::clamp<__int128>(weighed, -80, 95));
    }

    bool operator==(const Association&) const = default;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("token", &Association::token), field("projectID", &Association::projectID),
                          field("confirmations", &Association::confirmations),
                          field("rejections", &Association::rejections)};
    }
};

// One recorded decision, kept so that it can be undone exactly.
struct Feedback {
    Uuid id;
    Instant timestamp;
    QString filename;
    QStringList tokens; // sorted ascending
    Uuid confirmed;
    std::optional<Uuid> rejected;

    bool operator==(const Feedback&) const = default;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("id", &Feedback::id),
                          field("timestamp", &Feedback::timestamp),
                          field("filename", &Feedback::filename),
                          field("tokens", &Feedback::tokens),
                          field("confirmed", &Feedback::confirmed),
                          field("rejected", &Feedback::rejected)};
    }
};

struct LearningData {
    std::vector<Association> associations; // in order of first creation
    std::vector<Feedback> feedback;        // oldest first

    bool operator==(const LearningData&) const = default;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("associations", &LearningData::associations),
                          field("feedback", &LearningData::feedback)};
    }
};

} // namespace kivo
