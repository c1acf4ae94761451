/*
 * Builds and judges the plans staged in the tray, as free functions that keep no state of their
 * own: each takes the tray, its checks or a scan's result and returns a new value, leaving its
 * arguments unchanged. Plans are put together by addMove and addPlan, then edited by renamed and
 * without. The checks of such a plan decide what may go: runnable counts it, running cuts the plan
 * down to it, and heldUntil tells when a held move has rested. After a scan or an interrupted run,
 * stillReported, withoutVanished and resumed drop what no longer applies.
 */
#include "app/view_model/quick_move_tray.h"

#include "core/base/path_safety.h"
#include "core/operations/plan_destinations.h"
#include "core/operations/plan_remainder.h"
#include "core/operations/safety_validator.h"

#include <QSet>

#include <algorithm>
#include <utility>

namespace kivo::QuickMoveTray {

namespace {

bool isMove(const PlannedOperation& operation) {
    return operation.type == OperationType::move;
}

// An absent tray gives an empty list, and so does one that holds only other operation types, which
// is how a staged undo drops out when moves are added.
std::vector<PlannedOperation> movesOf(const std::optional<OperationPlan>& tray) {
    std::vector<PlannedOperation> moves;
    if (tray) {
        std::copy_if(tray->operations.begin(), tray->operations.end(), std::back_inserter(moves), isMove);
    }
    return moves;
}

// The operations under one batch: the tray's.
OperationPlan batch(const Uuid& id, std::vector<PlannedOperation> operations, Instant now) {
    // Operations can come from two plans with different batch ids, so each is stamped with the id
    // of the plan that now holds it.
    for (PlannedOperation& operation : operations) {
        operation.batchID = id;
    }
    return OperationPlan{id, now, std::move(operations)};
}

// Held back for a reason that passes without the user changing the tray.
bool keptBack(const ValidationResult& check) {
    return held(check) || waitsForFolder(check);
}

QString extensionOf(const QString& name) {
    return splitName(name).extension.value_or(QString());
}

} // namespace

// Operations of every type count here, not just moves, and an absent tray reserves nothing.
std::vector<FilePath> reservedDestinations(const std::optional<OperationPlan>& tray) {
    std::vector<FilePath> destinations;
    if (tray) {
        for (const PlannedOperation& operation : tray->operations) {
            destinations.push_back(operation.destination);
        }
    }
    return destinations;
}

// The newest drop wins: an earlier move of the same source is taken out before the incoming one is
// appended. Only the first incoming operation's source is compared.
OperationPlan addMove(const std::optional<OperationPlan>& tray, const OperationPlan& incoming, Instant now) {
    std::vector<PlannedOperation> operations = movesOf(tray);
    if (!incoming.operations.empty()) {
        const FilePath& source = incoming.operations.front().source;
        std::erase_if(operations, [&](const PlannedOperation& operation) { return operation.source == source; });
    }
    operations.insert(operations.end(), incoming.operations.begin(), incoming.operations.end());
    // A tray that holds an undo (or nothing) is not the user's sorting batch: the drop starts a new one.
    const bool trayIsSorting = tray && !tray->operations.empty() && isMove(tray->operations.front());
    return batch(trayIsSorting ? tray->id : incoming.id, PlanDestinations::distinct(std::move(operations)), now);
}

// Here the tray wins, the reverse of addMove: a file the user already placed keeps its move and
// the incoming one for it is skipped. With A and B staged, a plan for B and C yields A, the old B,
// and C. A plan that is empty or does not start with a move replaces the tray entirely.
OperationPlan addPlan(const std::optional<OperationPlan>& tray, const OperationPlan& incoming, Instant now) {
    const bool incomingMoves = !incoming.operations.empty() && isMove(incoming.operations.front());
    const std::vector<PlannedOperation> kept = incomingMoves ? movesOf(tray) : std::vector<PlannedOperation>{};
    std::vector<PlannedOperation> operations = kept;
    for (const PlannedOperation& fresh : incoming.operations) {
        const bool placedByHand = std::any_of(kept.begin(), kept.end(), [&](const PlannedOperation& move) {
            return move.source.path() == fresh.source.path();
        });
        if (!placedByHand) {
            operations.push_back(fresh);
        }
    }
    // Reading tray->id relies on kept being non-empty, which can only happen when there is a tray.
    return batch(kept.empty() ? incoming.id : tray->id, PlanDestinations::distinct(std::move(operations)), now);
}

// A missing extension compares as an empty one, so a file without an extension cannot gain one
// through a rename.
bool acceptsName(const PlannedOperation& move, const QString& name) {
    return PathSafety::validName(name) && extensionOf(name) == extensionOf(move.source.name());
}

// Only the last part of the destination changes; the id, source and expected state carry over, so
// the operation still refers to the same file. An unknown id changes no operation, yet the plan
// still gets the new time.
OperationPlan renamed(const OperationPlan& tray, const Uuid& operationID, const QString& name, Instant now) {
    std::vector<PlannedOperation> operations = tray.operations;
    for (PlannedOperation& operation : operations) {
        if (operation.id == operationID) {
            operation = PlannedOperation{operation.id,       tray.id,
                                         operation.source,   operation.destination.parent().appending(name),
                                         operation.expected, OperationType::move,
                                         std::nullopt};
        }
    }
    return OperationPlan{tray.id, now, std::move(operations)};
}

OperationPlan without(const OperationPlan& plan, const QSet<Uuid>& operationIDs, Instant now) {
    std::vector<PlannedOperation> operations = plan.operations;
    std::erase_if(operations, [&](const PlannedOperation& operation) { return operationIDs.contains(operation.id); });
    return OperationPlan{plan.id, now, std::move(operations)};
}

bool held(const ValidationResult& check) {
    return check.issue == SafetyValidator::possiblyActive;
}

bool waitsForFolder(const ValidationResult& check) {
    return check.issue && SafetyValidator::refusesForUnreachableFolder(*check.issue);
}

int runnable(int operations, const std::vector<ValidationResult>& checks) {
    // Checks that do not cover the whole plan, as before the first check has come back, make
    // nothing runnable.
    if (std::cmp_not_equal(checks.size(), operations)) {
        return 0;
    }
    // One refusal that will not pass by itself blocks the whole tray, while held moves are merely
    // left out of the count. Three checks, one clear, one possibly active and one waiting for its
    // folder, give 1; a fourth with another issue gives 0.
    const bool blocked = std::any_of(checks.begin(), checks.end(),
                                     [](const ValidationResult& check) { return check.issue && !keptBack(check); });
    return blocked ? 0
                   : static_cast<int>(std::count_if(checks.begin(), checks.end(),
                                                    [](const ValidationResult& check) { return !check.issue; }));
}

// Keeps the tray's id and creation time. Only moves known to be kept back are left out, matched by
// id; an operation with another issue, or with no check, stays in, so runnable has to be asked
// first.
OperationPlan running(const OperationPlan& tray, const std::vector<ValidationResult>& checks) {
    OperationPlan runs{tray.id, tray.createdAt, {}};
    std::copy_if(tray.operations.begin(), tray.operations.end(), std::back_inserter(runs.operations),
                 [&](const PlannedOperation& operation) {
                     return std::none_of(checks.begin(), checks.end(), [&](const ValidationResult& check) {
                         return check.operation.id == operation.id && keptBack(check);
                     });
                 });
    return runs;
}

// The earliest moment is enough to time the next check. Files modified at 100 and 130 with an
// interval of 60 give 160, not 190. Held checks without an expected state have no time to count
// from and are skipped; when none is left the result is empty.
std::optional<Instant> heldUntil(const std::vector<ValidationResult>& checks, double stabilityInterval) {
    std::optional<Instant> earliest;
    for (const ValidationResult& check : checks) {
        if (held(check) && check.operation.expected) {
            const Instant rested = check.operation.expected->modified + stabilityInterval;
            earliest = earliest ? std::min(*earliest, rested) : rested;
        }
    }
    return earliest;
}

std::optional<QString> stillReported(const QString& error, const QStringList& issues) {
    QStringList kept;
    for (const QString& line : error.split(u'\n')) {
        // A move refused for a granted folder that could not be opened stays explained while the
        // scan still cannot open that folder: the scan says so in its own words, ending in the path.
        const std::optional<QString> folder = SafetyValidator::unreachableFolderIn(line);
        const bool folderStillAway = folder && std::ranges::any_of(issues, [&](const QString& issue) {
                                         // The leading space and closing full stop make the whole
                                         // path match: "/Work" is not found in an issue ending in
                                         // " /Old/Work.".
                                         return issue.endsWith(u' ' + *folder + u'.');
                                     });
        if (issues.contains(line) || folderStillAway) {
            kept << line;
        }
    }
    return kept.isEmpty() ? std::nullopt : std::optional(kept.join(u'\n'));
}

// A move stays if the scan still lists its source, or if its last check says its folder could not
// be reached, since a file missing from such a scan has not necessarily gone. Operations that are
// not moves are never dropped here.
OperationPlan withoutVanished(const OperationPlan& tray, const QList<Classification>& files, Instant now,
                              const std::vector<ValidationResult>& checks) {
    QSet<QString> waiting;
    for (const Classification& file : files) {
        waiting.insert(file.file.url.path());
    }
    QSet<Uuid> unseen;
    for (const ValidationResult& check : checks) {
        if (waitsForFolder(check)) {
            unseen.insert(check.operation.id);
        }
    }
    std::vector<PlannedOperation> operations = tray.operations;
    std::erase_if(operations, [&](const PlannedOperation& operation) {
        return isMove(operation) && !waiting.contains(operation.source.path()) && !unseen.contains(operation.id);
    });
    return OperationPlan{tray.id, now, std::move(operations)};
}

// An empty result means the history shows no run of this tray, so the caller can keep it as it is;
// otherwise the plan holds just what is left.
std::optional<Resumed> resumed(const OperationPlan& tray, const std::vector<JournalEntry>& history, Instant now) {
    PlanRemainder::Remainder left = PlanRemainder::of(tray, history, now);
    if (!left.ran) {
        return std::nullopt;
    }
    return Resumed{std::move(left.plan), left.done};
}

} // namespace kivo::QuickMoveTray
