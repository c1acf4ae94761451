#pragma once

#include "core/base/uuid.h"
#include "core/operations/operation_executor.h"

#include <QString>

#include <map>
#include <vector>

// The plan sheet's rules over plain values: its title, the ready and blocked counts, the names a row
// shows and whether the user typed one not yet sent, which conflict actions a blocked row offers and
// when the plan may run. The sheet keeps what is typed; nothing here draws or keeps state.
namespace kivo::PlanReviewRules {

// What the user typed into the name field of a planned rename, by operation id. Entries stay for as
// long as the sheet lives, so a typed name outlasts every new check of the plan.
using TypedNames = std::map<Uuid, QString>;

// "Xem thử" in dry-run mode, "Duyệt thay đổi" otherwise.
QString title(bool dryRun);
// What the confirmation says the run will do: in simulation, that it changes no file.
QString confirmMessage(bool dryRun);

struct Counts {
    int ready = 0;   // checks without an issue
    int blocked = 0; // checks with one

    bool operator==(const Counts&) const = default;
};
Counts counts(const std::vector<ValidationResult>& checks);

// The name the plan gives the file: the last component of the destination.
QString plannedName(const PlannedOperation& operation);
// The name the field of operation `id` shows: the typed one when there is one, else `planned`.
QString currentName(const Uuid& id, const QString& planned, const TypedNames& names);
// Whether that field holds a name the plan does not carry yet (compared as plain text).
bool pendingEdit(const Uuid& id, const QString& planned, const TypedNames& names);

// Whether a blocked row offers "Giữ cả hai (đổi tên bản mới)": the untranslated issue tells of a
// name conflict or of two files sharing a destination (plain, case-sensitive tests).
bool offersKeepBoth(const QString& issue);
// Whether that button may be pressed: an undo must come back to its own old path, never beside it.
bool keepBothEnabled(OperationType type);

// Whether "Thực hiện…" may be pressed: nothing runs, there is something to run, nothing is blocked
// and no typed name waits to be sent.
bool canExecute(bool busy, const std::vector<ValidationResult>& checks, const TypedNames& names);
// Why "Thực hiện…" cannot be pressed, said beside it and naming the files it is about: nothing left
// to run, names typed and not sent, operations refused until the user skips them or their cause is
// gone, or operations only waiting for their files to rest. Empty while it may be pressed, and while
// the view model is busy (the whole sheet rests then).
QString executeBlockedReason(bool busy, const std::vector<ValidationResult>& checks, const TypedNames& names);

// What left the open plan undone: the run refused its operations, or the program ended before the
// run reached them.
enum class LeftBy { refusal, interruption };
// What the sheet asks before it closes on a plan a run left undone, naming its files and what kept
// them from happening: closing drops them.
QString closeQuestion(const std::vector<ValidationResult>& checks, LeftBy leftBy);

} // namespace kivo::PlanReviewRules
