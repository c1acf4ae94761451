#pragma once

#include "core/base/instant.h"
#include "core/base/json_codec.h"
#include "core/base/uuid.h"
#include "core/operations/plan.h"
#include "core/studio/folder_naming_rule.h"
#include "core/studio/notice_line.h"
#include "core/studio/studio_filters.h"

#include <QString>

#include <cstdint>
#include <optional>
#include <set>
#include <vector>

namespace kivo {

// The interface session that survives a restart, "workspace.json". Written by the view model only; it
// has no version and no validation. The texts naming a page, section, period or queue filter are kept
// as stored: whoever restores them treats a text it does not know as its own default.
struct WorkspaceSession {
    QString page = QStringLiteral("Overview");
    std::optional<Uuid> projectID;
    QString section = QStringLiteral("Timeline");
    // Relative to the project's folder ("." is the folder itself); empty shows the whole project.
    QString folder;
    QuickFileFilter filter = QuickFileFilter::all;
    QString search;
    std::optional<QString> period;
    std::optional<std::int64_t> minimumMB;
    std::set<QString> selected; // file ids (paths)
    std::optional<QString> previewID;
    std::optional<FolderNamingRule> rule;
    std::optional<OperationPlan> pendingSort;
    std::optional<OperationPlan> pendingReview;
    std::optional<OperationPlan> pendingInline;
    std::set<QString> sortSkipped; // fingerprints
    QString sortFilter = QStringLiteral("All");
    std::optional<QString> pinned; // fingerprint
    std::optional<Instant> sortStarted;
    // What a start told of runs cut short and of what it recovered, a line each, until the user puts
    // it away; absent when nothing waits.
    std::optional<std::vector<NoticeLine>> notices;
    // The same lines as a session saved before lines could lapse kept them, plain texts: read, and
    // saved again as `notices`.
    std::optional<std::vector<QString>> plainNotices;

    bool operator==(const WorkspaceSession&) const = default;

    static auto jsonFields() {
        using W = WorkspaceSession;
        using json::field;
        return std::tuple{field("page", &W::page),
                          field("projectID", &W::projectID),
                          field("section", &W::section),
                          field("folder", &W::folder),
                          field("filter", &W::filter),
                          field("search", &W::search),
                          field("period", &W::period),
                          field("minimumMB", &W::minimumMB),
                          field("selected", &W::selected),
                          field("previewID", &W::previewID),
                          field("rule", &W::rule),
                          field("pendingSort", &W::pendingSort),
                          field("pendingReview", &W::pendingReview),
                          field("pendingInline", &W::pendingInline),
                          field("sortSkipped", &W::sortSkipped),
                          field("sortFilter", &W::sortFilter),
                          field("pinned", &W::pinned),
                          field("sortStarted", &W::sortStarted),
                          field("noticeLines", &W::notices),
                          field("notices", &W::plainNotices)};
    }
};

} // namespace kivo
