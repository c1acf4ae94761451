#pragma once

#include "core/base/instant.h"
#include "core/base/json_codec.h"
#include "core/base/uuid.h"
#include "core/models/file_record.h"

#include <QString>

#include <array>
#include <optional>
#include <utility>

namespace kivo {

enum class AIRecordStatus { started, suggested, failed, dismissed };

enum class AIConfidence { low, medium, high };

// A suggestion of the model that passed validation; it is never edited afterwards.
struct AIAdvice {
    // None: the model chose none of the offered projects.
    std::optional<Uuid> projectID;
    Category category = Category::reference;
    // The model's stem followed by the file's own extension.
    QString filename;
    QString reason;
    AIConfidence confidence = AIConfidence::low;

    bool operator==(const AIAdvice&) const = default;

    static auto jsonFields() {
        using A = AIAdvice;
        using json::field;
        return std::tuple{field("projectID", &A::projectID), field("category", &A::category),
                          field("filename", &A::filename), field("reason", &A::reason),
                          field("confidence", &A::confidence)};
    }
};

// One request to the model and what came of it. The file's fingerprint ties the record to one saved
// version, which is never sent twice.
struct AIRecord {
    Uuid id = newUuid();
    FileRecord file;
    Instant date;
    AIRecordStatus status = AIRecordStatus::started;
    std::optional<AIAdvice> advice;
    // English: why the request failed, or what last changed the record.
    std::optional<QString> note;

    // A record the engine adds itself, with a new id and no advice: the automatic mode notes in this
    // way a file it could not prepare or send. `now` is the engine's clock.
    static AIRecord make(const FileRecord& file, AIRecordStatus status, std::optional<QString> note, Instant now) {
        AIRecord record;
        record.file = file;
        record.date = now;
        record.status = status;
        record.note = std::move(note);
        return record;
    }

    bool operator==(const AIRecord&) const = default;

    static auto jsonFields() {
        using R = AIRecord;
        using json::field;
        return std::tuple{field("id", &R::id),         field("file", &R::file),     field("date", &R::date),
                          field("status", &R::status), field("advice", &R::advice), field("note", &R::note)};
    }
};

} // namespace kivo

template <>
struct kivo::json::EnumRawValues<kivo::AIRecordStatus> {
    static constexpr std::array values{
        std::pair{kivo::AIRecordStatus::started, "started"}, std::pair{kivo::AIRecordStatus::suggested, "suggested"},
        std::pair{kivo::AIRecordStatus::failed, "failed"}, std::pair{kivo::AIRecordStatus::dismissed, "dismissed"}};
};

template <>
struct kivo::json::EnumRawValues<kivo::AIConfidence> {
    static constexpr std::array values{std::pair{kivo::AIConfidence::low, "low"},
                                       std::pair{kivo::AIConfidence::medium, "medium"},
                                       std::pair{kivo::AIConfidence::high, "high"}};
};
