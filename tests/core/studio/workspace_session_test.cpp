/*
 * Checks how a WorkspaceSession becomes JSON and is read back: which keys a default session
 * writes, that a filled session survives the trip, and which damaged documents are refused.
 * fullSession supplies the filled value. The strictness test converts it once and damages a fresh
 * copy of that JSON for each case, so no case affects the next. The last test checks the raw texts
 * behind the filter and period enums, which are matched exactly.
 */
#include "core/studio/workspace_session.h"

#include <gtest/gtest.h>

using namespace kivo;
using json::Json;

namespace {

// Order matters here: the default-session test compares this list, as a vector, with the keys in
// the order the JSON object yields them. The strictness test also erases each key in turn and
// expects a refusal.
const std::vector<std::string> requiredKeys = {"filter",  "folder",   "page",       "search",
                                               "section", "selected", "sortFilter", "sortSkipped"};

WorkspaceSession fullSession() {
    const Uuid batch = newUuid();
    // The operation carries the plan's own batch id. The same plan fills all three pending members
    // below, so the round trip covers nested operations, paths and file identities as well as flat
    // fields.
    const OperationPlan plan{
        batch,
        Instant{300},
        {PlannedOperation{newUuid(), batch, FilePath::absolute("/a/x.png"), FilePath::absolute("/a/y.png"),
                          FileIdentity{1, 2, 3, Instant{4}}, OperationType::rename, std::nullopt}}};
    WorkspaceSession session;
    session.page = "Studio";
    session.projectID = newUuid();
    session.section = "Rename";
    session.folder = ".";
    session.filter = QuickFileFilter::unnamed;
    // A letter outside ASCII makes the round trip depend on the text encoding too.
    session.search = QString::fromUtf8("bìa");
    session.period = "Last 7 days";
    session.minimumMB = 5;
    session.selected = {"/a/x.png", "/a/z.png"};
    session.previewID = "/a/x.png";
    session.rule = FolderNamingRule{"Job", "Post", "Banner", 4, std::nullopt};
    session.pendingSort = plan;
    session.pendingReview = plan;
    session.pendingInline = plan;
    session.sortSkipped = {"/a/q.png|1|2|3|4.0"};
    session.sortFilter = "No Idea";
    session.pinned = "/a/x.png|1|2|3|4.0";
    // The half second would be lost, and the comparison would fail, if instants were stored as
    // whole seconds.
    session.sortStarted = Instant{123.5};
    return session;
}

} // namespace

TEST(WorkspaceSession, DefaultSessionWritesExactlyTheRequiredKeys) {
    const WorkspaceSession session;
    const Json j = json::toJson(session);
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    EXPECT_EQ(keys, requiredKeys);
    EXPECT_EQ(j, Json::parse(R"({"page": "Overview", "section": "Timeline", "folder": "", "filter": "Tất cả",
                                 "search": "", "selected": [], "sortSkipped": [], "sortFilter": "All"})"));
    EXPECT_EQ(json::decodeDocument<WorkspaceSession>(json::encodeDocument(session)), session);
}

TEST(WorkspaceSession, EveryFieldRoundTrips) {
    const WorkspaceSession session = fullSession();
    EXPECT_EQ(json::decodeDocument<WorkspaceSession>(json::encodeDocument(session)), session);
}

TEST(WorkspaceSession, ReadingIsStrictOnlyWhereItMustBe) {
    const Json good = json::toJson(fullSession());
    for (const std::string& key : requiredKeys) {
        Json j = good;
        j.erase(key);
        EXPECT_THROW(json::fromJson<WorkspaceSession>(j), json::DecodeError) << key;
    }
    // The raw value of images is "Ảnh", so the English word is refused. The second text differs
    // from the default "Tất cả" only in its first letter's case, and an empty text does not fall
    // back to the default.
    for (const char* filter : {"Images", "tất cả", ""}) {
        Json j = good;
        j["filter"] = filter;
        EXPECT_THROW(json::fromJson<WorkspaceSession>(j), json::DecodeError) << filter;
    }
    Json badPlan = good;
    // pendingReview may be absent, but once present it must be whole: one operation without its
    // source makes the entire session unreadable.
    badPlan["pendingReview"]["operations"][0].erase("source");
    EXPECT_THROW(json::fromJson<WorkspaceSession>(badPlan), json::DecodeError);

    // Optional members may be missing; texts naming pages, sections and periods are taken as stored.
    Json sparse = good;
    for (const char* key : {"period", "rule", "pendingSort", "pendingReview", "pendingInline", "projectID"}) {
        sparse.erase(key);
    }
    sparse["page"] = "Nowhere";
    sparse["sortFilter"] = "Someday";
    WorkspaceSession read = json::fromJson<WorkspaceSession>(sparse);
    EXPECT_FALSE(read.period || read.rule || read.pendingSort || read.pendingReview || read.pendingInline ||
                 read.projectID);
    EXPECT_EQ(read.page, "Nowhere");
    EXPECT_EQ(read.sortFilter, "Someday");

    Json otherPeriod = good;
    otherPeriod["period"] = "Last week";
    EXPECT_EQ(json::fromJson<WorkspaceSession>(otherPeriod).period, "Last week");
}

TEST(StudioFilters, RawValues) {
    EXPECT_EQ(json::fromRawValue<TimelinePeriod>("Last 7 days"), TimelinePeriod::week);
    // An unknown raw text, here one that differs only in case, gives an empty optional and does
    // not throw.
    EXPECT_EQ(json::fromRawValue<TimelinePeriod>("last 7 days"), std::nullopt);
    EXPECT_EQ(json::rawValue(TimelinePeriod::all), "All");
    EXPECT_EQ(json::rawValue(QuickFileFilter::images), QString::fromUtf8("Ảnh"));
    EXPECT_EQ(json::fromRawValue<QuickFileFilter>("PDF"), QuickFileFilter::pdf);
}
