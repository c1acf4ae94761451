/*
 * Checks that the saved application state and its parts survive the trip to JSON and back, and
 * that damaged documents are refused instead of repaired. Decoding fills in no defaults: a missing
 * required member throws, and a missing optional one stays absent. Defaults come in later, through
 * accessors such as autoGroupBySubjob(). The remaining tests cover the rules on single values:
 * names, thresholds and learned strength.
 */
#include "core/models/app_state.h"

#include <gtest/gtest.h>

using namespace kivo;
using json::Json;

TEST(AppState, DefaultDocumentRoundTripsWithTheExpectedShape) {
    const AppState state;
    const QByteArray bytes = json::encodeDocument(state);
    const Json j = json::parse(bytes);
    EXPECT_EQ(j["assignments"], Json::object());
    EXPECT_EQ(j["ignored"], Json::array());
    EXPECT_EQ(j["ignoredClusters"], Json::array());
    EXPECT_EQ(j["schemaVersion"], 1);
    EXPECT_EQ(j["settings"], Json::parse(R"({"debug": false, "dryRun": true, "groupBySubjob": true,
                                             "thresholds": {"probably": 70, "ready": 90}})"));
    EXPECT_FALSE(bytes.contains("null"));
    EXPECT_LT(bytes.indexOf("\"assignments\""), bytes.indexOf("\"grants\""));

    const AppState read = json::decodeDocument<AppState>(bytes);
    EXPECT_EQ(read.settings, state.settings);
    EXPECT_TRUE(read.projects.empty() && read.grants.empty() && read.assignments.empty());
    EXPECT_EQ(read.learning, LearningData{});
}

TEST(AppState, EveryKeyIsRequired) {
    const Json good = json::toJson(AppState{});
    for (const auto& [key, value] : good.items()) {
        // Each round erases from a fresh copy, so exactly one key is missing and the object being
        // looped over does not change under its iterators.
        Json j = good;
        j.erase(key);
        EXPECT_THROW(json::fromJson<AppState>(j), json::DecodeError) << key;
    }
}

TEST(Project, NewProjectWritesExactlyItsRequiredMembersAndArtworkFull) {
    const Project project = Project::make(QString::fromUtf8("Đồ án"), FilePath::absolute("/home/an/Projects/Do an"));
    EXPECT_EQ(project.status, ProjectStatus::active);
    EXPECT_TRUE(project.aliases.isEmpty());
    // The member is optional, but make() sets it, so a new project stores an explicit false, which
    // stays distinct from a missing key when read back.
    EXPECT_EQ(project.folderArtworkFull, false);
    EXPECT_NEAR(project.createdAt.seconds, Instant::now().seconds, 5);
    EXPECT_NE(Project::make("a", FilePath()).id, project.id);

    const Json j = json::toJson(project);
    std::vector<std::string> keys;
    for (const auto& [key, value] : j.items()) keys.push_back(key);
    EXPECT_EQ(keys, (std::vector<std::string>{"aliases", "createdAt", "destinationFolder", "folderArtworkFull", "id",
                                              "name", "status"}));
    EXPECT_EQ(j["aliases"], Json::array());
    EXPECT_EQ(json::fromJson<Project>(j), project);
}

TEST(Project, ReadingAppliesNoDefaults) {
    Json j = json::toJson(Project::make("a", FilePath::absolute("/a")));
    j.erase("folderArtworkFull");
    EXPECT_EQ(json::fromJson<Project>(j).folderArtworkFull, std::nullopt);
}

TEST(StateDocument, OneMalformedRecordFailsTheWholeDocument) {
    AppState state;
    Project project = Project::make("a", FilePath::absolute("/a"));
    FolderStickerItem sticker;
    sticker.emoji = QString::fromUtf8("🌟");
    project.folderStickers = std::vector{sticker};
    state.projects.push_back(project);
    state.grants.push_back(FolderGrant{newUuid(), "bookmark", "/home/an", FolderGrant::Role::projectHome});
    state.settings.zipCleanupRule = ZipCleanupRule{newUuid(), newUuid(), Instant{5}};
    const Json good = json::toJson(state);
    // The undamaged document has to load, or the throws below could come from it instead of from
    // the damage.
    ASSERT_EQ(json::fromJson<AppState>(good).projects.front(), project);
    ASSERT_EQ(json::fromJson<AppState>(good).grants.front().role, FolderGrant::Role::projectHome);

    // Each case harms a copy of `good`, which is why the state above holds a project with a
    // sticker, a grant and a cleanup rule. The preset case adds a key that `good` lacks: the
    // member may be absent, but an unknown value in it still fails.
    const std::vector<std::pair<const char*, std::function<void(Json&)>>> cases = {
        {"project without aliases", [](Json& j) { j["projects"][0].erase("aliases"); }},
        {"unknown status", [](Json& j) { j["projects"][0]["status"] = "paused"; }},
        {"unknown grant role", [](Json& j) { j["grants"][0]["role"] = "home"; }},
        {"sticker without x", [](Json& j) { j["projects"][0]["folderStickers"][0].erase("x"); }},
        {"sticker without border flag", [](Json& j) { j["projects"][0]["folderStickers"][0].erase("hasWhiteBorder"); }},
        {"settings without debug", [](Json& j) { j["settings"].erase("debug"); }},
        {"rule without enabledAt", [](Json& j) { j["settings"]["zipCleanupRule"].erase("enabledAt"); }},
        {"learning without feedback", [](Json& j) { j["learning"].erase("feedback"); }},
        {"unknown preset", [](Json& j) { j["settings"]["usagePreset"] = "Study"; }},
    };
    for (const auto& [name, mutate] : cases) {
        Json j = good;
        mutate(j);
        EXPECT_THROW(json::fromJson<AppState>(j), json::DecodeError) << name;
    }

    Json nullEmoji = good;
    // Null in this optional member reads as absent and does not count as damage.
    nullEmoji["projects"][0]["folderStickers"][0]["emoji"] = nullptr;
    EXPECT_FALSE(json::fromJson<AppState>(nullEmoji).projects[0].folderStickers->front().emoji);

    Project rotated = project;
    rotated.folderStickers->front().rotation = 0.5;
    EXPECT_NE(rotated, project);
}

TEST(Settings, GroupBySubjobAbsentMeansTrue) {
    const Settings read = json::fromJson<Settings>(
        Json::parse(R"({"thresholds": {"ready": 90, "probably": 70}, "dryRun": true, "debug": false})"));
    // The raw member stays absent and the accessor supplies true; an explicit false is kept.
    EXPECT_EQ(read.groupBySubjob, std::nullopt);
    EXPECT_TRUE(read.autoGroupBySubjob());
    Settings off;
    off.groupBySubjob = false;
    EXPECT_FALSE(off.autoGroupBySubjob());
}

TEST(Settings, SuggestedNamingDetail) {
    // A detail that is set wins over the preset, even when it is empty. Without one the preset
    // supplies the word, and no preset gives the same word as personal.
    const std::tuple<std::optional<UsagePreset>, std::optional<QString>, const char*> cases[] = {
        {UsagePreset::study, std::nullopt, "Bai"},    {UsagePreset::design, std::nullopt, "Post"},
        {UsagePreset::personal, std::nullopt, "Tep"}, {std::nullopt, std::nullopt, "Tep"},
        {UsagePreset::design, QString(""), ""},       {std::nullopt, QString("Ban"), "Ban"},
    };
    for (const auto& [preset, detail, expected] : cases) {
        Settings settings;
        settings.usagePreset = preset;
        settings.namingDetail = detail;
        EXPECT_EQ(settings.suggestedNamingDetail(), expected);
    }
    EXPECT_EQ(UsagePresets::info(UsagePreset::personal).folders.first(), QString::fromUtf8("Giấy tờ"));
}

TEST(Settings, NormalizeName) {
    // A name of nothing but whitespace, here including a Unicode line separator, gives no name at
    // all instead of an empty string.
    EXPECT_EQ(Settings::normalizeName(" \t\n\r\u2028 "), std::nullopt);
    EXPECT_EQ(Settings::normalizeName(QString::fromUtf8("  Ngọc\t   Anh  ")), QString::fromUtf8("Ngọc Anh"));
    const QString fifty(50, u'a');
    EXPECT_EQ(Settings::normalizeName(fifty), QString(40, u'a'));
    // Decomposed letters and emoji sequences count as one character each.
    QString decomposed;
    for (int i = 0; i < 45; ++i) decomposed += QString::fromUtf8("e\u0301");
    // 40 characters of two code units each: the limit does not count the accent separately, and
    // the pairs are not composed into single letters.
    EXPECT_EQ(Settings::normalizeName(decomposed)->size(), 80);
    QString family;
    for (int i = 0; i < 41; ++i) family += QString::fromUtf8("👨‍👩‍👧");
    // Each family takes eight UTF-16 units, so 41 make 328 and the expected 40 make 320; the
    // division derives that length from the string.
    EXPECT_EQ(Settings::normalizeName(family), family.left(family.size() / 41 * 40));
}

TEST(Thresholds, StateAndValidity) {
    const Thresholds defaults;
    // Both lower bounds are inclusive: 90 is ready and 89 probably, 70 is probably and 69 no idea.
    const std::pair<int, ConfidenceState> cases[] = {
        {100, ConfidenceState::ready},   {90, ConfidenceState::ready},  {89, ConfidenceState::probably},
        {70, ConfidenceState::probably}, {69, ConfidenceState::noIdea}, {0, ConfidenceState::noIdea},
    };
    for (const auto& [score, state] : cases) {
        EXPECT_EQ(defaults.state(score), state) << score;
    }
    // In order: ready above 100, probably at zero, and the two equal. Invalid thresholds give
    // noIdea even for a score of 100.
    for (const Thresholds invalid : {Thresholds{101, 70}, Thresholds{90, 0}, Thresholds{80, 80}}) {
        EXPECT_FALSE(invalid.valid());
        EXPECT_EQ(invalid.state(100), ConfidenceState::noIdea);
    }
    EXPECT_TRUE((Thresholds{100, 99}.valid()));
}

TEST(LearningShapes, StrengthIsClampedAndRejectedIsOptional) {
    // A confirmation adds 16 and a rejection takes 24, held between -80 and 95: 6 × 16 = 96
    // becomes 95, 4 × -24 = -96 becomes -80, and 3 × 16 - 2 × 24 = 0.
    const std::tuple<int, int, int> cases[] = {{1, 0, 16}, {6, 0, 95}, {0, 1, -24}, {0, 4, -80}, {3, 2, 0}};
    for (const auto& [confirmations, rejections, strength] : cases) {
        EXPECT_EQ((Association{"post", newUuid(), confirmations, rejections}.strength()), strength);
    }
    Feedback feedback{newUuid(), Instant{1}, "QN-post-15.png", {"post", "qn"}, newUuid(), std::nullopt};
    const Json j = json::toJson(feedback);
    EXPECT_FALSE(j.contains("rejected"));
    EXPECT_EQ(json::fromJson<Feedback>(j), feedback);
}
