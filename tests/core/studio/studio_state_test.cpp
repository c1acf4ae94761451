/*
 * Covers the saved studio document: its defaults, its JSON form, its limits and two lookups that
 * depend on its keys. One document with all record kinds filled in is encoded and read back, then
 * damaged one member at a time to show that reading fails as a whole. Reading and validity are
 * separate steps: decoding checks that members are present and well formed, and valid() checks the
 * ranges. The category lookup and the folder key come last, as both rely on exact key text.
 */
#include "core/studio/folder_naming.h"
#include "core/studio/studio_state.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kivo;
using json::Json;

namespace {

// Returns the keys in the object's iteration order, so the expected list has to be in that order
// too.
std::vector<std::string> keysOf(const Json& object) {
    std::vector<std::string> keys;
    for (const auto& [key, value] : object.items()) keys.push_back(key);
    return keys;
}

// The half second in the modification time makes the round trip cover fractions, not just whole
// seconds.
FileRecord fileAt(const char* path) {
    const FilePath url = FilePath::absolute(QString::fromUtf8(path));
    return FileRecord{url, url.parent(), FileIdentity{7, 99, 2048, Instant{700.5}}, Instant{600}, QString("image/png")};
}

// A document that uses every record and every optional member once.
StudioState fullDocument(const Uuid& project) {
    StudioState state;
    state.categoryRules[uuidText(project)] = {{"psd", Category::working}, {"pdf", Category::exportFolder}};
    state.checklists[uuidText(project)] = {DeliveryItem{newUuid(), QString::fromUtf8("Bản in"), true},
                                           DeliveryItem{newUuid(), "", false}};
    state.collections.push_back(ReferenceCollection{newUuid(), "Moodboard", {fileAt("/home/an/Tải về/a b.png")}});
    state.imageRequirements = ImageRequirements{1920, 1080, 12};
    state.forgottenDays = 30;
    // One rule sets the numbering switch and the other leaves it unset, so both forms pass through
    // the JSON.
    state.namingRules = std::map<QString, FolderNamingRule>{
        {FolderNaming::key(project, FilePath::absolute("/p/Export")),
         FolderNamingRule{"Job", "Post", "Banner", 7, false}},
        {FolderNaming::key(project, FilePath::absolute("/p/Working")), FolderNamingRule{"Job", "Ref", "WF", 1, {}}}};
    state.exportGrants.push_back(FolderGrant{newUuid(), "bookmark", "/home/an/Giao", FolderGrant::Role::projectHome});
    return state;
}

} // namespace

// The default document must be valid as it stands. Its naming rules are unset rather than empty,
// so the key is left out of the JSON altogether.
TEST(StudioState, NewDocumentHasTheDefaultsAndNoNamingRules) {
    const StudioState state;
    EXPECT_TRUE(state.valid());
    const Json j = json::toJson(state);
    EXPECT_EQ(keysOf(j), (std::vector<std::string>{"categoryRules", "checklists", "collections", "exportGrants",
                                                   "forgottenDays", "imageRequirements", "schemaVersion"}));
    EXPECT_EQ(j, Json::parse(R"({"schemaVersion": 1, "categoryRules": {}, "checklists": {}, "collections": [],
                                 "imageRequirements": {"minimumWidth": 0, "minimumHeight": 0, "maximumMegabytes": 50},
                                 "forgottenDays": 14, "exportGrants": []})"));

    const StudioState read = json::decodeDocument<StudioState>(json::encodeDocument(state));
    EXPECT_EQ(json::toJson(read), j);
    EXPECT_FALSE(read.namingRules);
}

TEST(StudioState, EveryRecordRoundTrips) {
    const Uuid project = newUuid();
    const StudioState state = fullDocument(project);
    const QByteArray bytes = json::encodeDocument(state);
    const StudioState read = json::decodeDocument<StudioState>(bytes);

    // Comparing JSON alone would not notice a member that is never written, since it would be
    // absent on both sides. The checks on single members below close that gap.
    EXPECT_EQ(json::toJson(read), json::toJson(state));
    EXPECT_EQ(read.categoryRules, state.categoryRules);
    EXPECT_EQ(read.checklists, state.checklists);
    EXPECT_EQ(read.collections, state.collections);
    EXPECT_EQ(read.imageRequirements, state.imageRequirements);
    EXPECT_EQ(read.namingRules, state.namingRules);
    EXPECT_EQ(read.exportGrants.front().displayPath, "/home/an/Giao");
    // The project key is the upper-case UUID text, and the rule without a numbering switch omits it.
    EXPECT_TRUE(bytes.contains(uuidText(project).toUtf8()));
    const Json rules = json::toJson(state)["namingRules"];
    // An explicit false must be stored, as leaving it out would read back as numbered.
    EXPECT_EQ(rules[FolderNaming::key(project, FilePath::absolute("/p/Export")).toStdString()]["useNumbering"], false);
    EXPECT_FALSE(
        rules[FolderNaming::key(project, FilePath::absolute("/p/Working")).toStdString()].contains("useNumbering"));
}

TEST(StudioState, AMissingOrMalformedMemberFailsTheWholeDocument) {
    const Json good = json::toJson(fullDocument(newUuid()));
    // The untouched document has to decode first; otherwise the failures below would prove nothing
    // about the member that was changed.
    ASSERT_NO_THROW(json::fromJson<StudioState>(good));

    // Removes one required top-level member at a time. namingRules is not in the list because it
    // is optional.
    for (const std::string key : {"schemaVersion", "categoryRules", "checklists", "collections", "imageRequirements",
                                  "forgottenDays", "exportGrants"}) {
        Json j = good;
        j.erase(key);
        EXPECT_THROW(json::fromJson<StudioState>(j), json::DecodeError) << key;
    }

    // Returns a reference so that the change reaches the document itself. Without the explicit
    // return type the lambda would hand back a copy, and erasing from that would leave the
    // document intact.
    const auto firstRule = [](Json& j) -> Json& { return j["namingRules"].begin().value(); };
    const std::vector<std::pair<const char*, std::function<void(Json&)>>> cases = {
        {"unknown category", [](Json& j) { j["categoryRules"].begin().value()["psd"] = "Exports"; }},
        {"category rules not nested",
         [](Json& j) {
             // Gives a project key a plain category where a map from extension to category is
             // expected.
             j["categoryRules"] = Json{{"x", "Working"}};
         }},
        {"checklist item without checked", [](Json& j) { j["checklists"].begin().value()[0].erase("checked"); }},
        {"checklist item with bad id", [](Json& j) { j["checklists"].begin().value()[0]["id"] = "not-a-uuid"; }},
        {"collection without files", [](Json& j) { j["collections"][0].erase("files"); }},
        {"collection without name", [](Json& j) { j["collections"][0].erase("name"); }},
        {"linked file without identity", [](Json& j) { j["collections"][0]["files"][0].erase("identity"); }},
        {"image limits without maximum", [](Json& j) { j["imageRequirements"].erase("maximumMegabytes"); }},
        {"forgotten days as text", [](Json& j) { j["forgottenDays"] = "14"; }},
        {"naming rule without nextNumber", [&](Json& j) { firstRule(j).erase("nextNumber"); }},
        {"naming rule without detail", [&](Json& j) { firstRule(j).erase("detail"); }},
        {"export grant without role", [](Json& j) { j["exportGrants"][0].erase("role"); }},
    };
    for (const auto& [name, mutate] : cases) {
        // Each case starts from a fresh copy, so damage from one cannot cause the failure of the
        // next.
        Json j = good;
        mutate(j);
        EXPECT_THROW(json::fromJson<StudioState>(j), json::DecodeError) << name;
    }
}

TEST(StudioState, OptionalMembersReadAsNone) {
    Json j = json::toJson(fullDocument(newUuid()));
    j.erase("namingRules");
    EXPECT_FALSE(json::fromJson<StudioState>(j).namingRules);

    // A rule without the switch still reads, and the unset value counts as numbered. Only an
    // explicit false turns numbering off.
    const FolderNamingRule rule = json::fromJson<FolderNamingRule>(
        Json::parse(R"({"job": "Job", "purpose": "Post", "detail": "Banner", "nextNumber": 3})"));
    EXPECT_EQ(rule.useNumbering, std::nullopt);
    EXPECT_TRUE(rule.isNumbered());
    EXPECT_TRUE((FolderNamingRule{"a", "b", "c", 1, true}.isNumbered()));
    EXPECT_FALSE((FolderNamingRule{"a", "b", "c", 1, false}.isNumbered()));
}

TEST(StudioState, ValidityBoundaries) {
    // Each row changes one thing in a valid default document, so that change alone decides the
    // answer. Accepted are schema 1 only, 1 to 3650 forgotten days, 1 to 50 megabytes, and 0 to
    // 100,000 for the minimum width and height. Both sides of a limit are tried, such as 3650 and
    // 3651.
    const std::vector<std::tuple<const char*, std::function<void(StudioState&)>, bool>> cases = {
        {"schema 2", [](StudioState& s) { s.schemaVersion = 2; }, false},
        {"schema 0", [](StudioState& s) { s.schemaVersion = 0; }, false},
        {"forgotten 0", [](StudioState& s) { s.forgottenDays = 0; }, false},
        {"forgotten 1", [](StudioState& s) { s.forgottenDays = 1; }, true},
        {"forgotten 3650", [](StudioState& s) { s.forgottenDays = 3650; }, true},
        {"forgotten 3651", [](StudioState& s) { s.forgottenDays = 3651; }, false},
        {"megabytes 0", [](StudioState& s) { s.imageRequirements.maximumMegabytes = 0; }, false},
        {"megabytes 1", [](StudioState& s) { s.imageRequirements.maximumMegabytes = 1; }, true},
        {"megabytes 50", [](StudioState& s) { s.imageRequirements.maximumMegabytes = 50; }, true},
        {"megabytes 51", [](StudioState& s) { s.imageRequirements.maximumMegabytes = 51; }, false},
        {"width -1", [](StudioState& s) { s.imageRequirements.minimumWidth = -1; }, false},
        {"width 100000", [](StudioState& s) { s.imageRequirements.minimumWidth = 100'000; }, true},
        {"width 100001", [](StudioState& s) { s.imageRequirements.minimumWidth = 100'001; }, false},
        {"height -1", [](StudioState& s) { s.imageRequirements.minimumHeight = -1; }, false},
        {"height 100000", [](StudioState& s) { s.imageRequirements.minimumHeight = 100'000; }, true},
        {"height 100001", [](StudioState& s) { s.imageRequirements.minimumHeight = 100'001; }, false},
        // Leftovers of deleted projects and empty entries are not the document's concern.
        {"orphans and empties",
         [](StudioState& s) {
             s.checklists["gone"] = {DeliveryItem{}};
             s.collections.push_back(ReferenceCollection{});
             // A map that is present but empty is as valid as none at all.
             s.namingRules = std::map<QString, FolderNamingRule>{};
         },
         true},
    };
    for (const auto& [name, mutate, valid] : cases) {
        StudioState state;
        mutate(state);
        EXPECT_EQ(state.valid(), valid) << name;
    }
}

TEST(StudioState, CategoryOverride) {
    const Uuid project = newUuid();
    const Uuid other = newUuid();
    StudioState state;
    // The stored extension is in lower case, and a lookup for "PSD" must find it too.
    state.categoryRules[uuidText(project)] = {{"psd", Category::assets}};
    // This project has an entry without any extensions, which must act just like a project without
    // an entry.
    state.categoryRules[uuidText(other)] = {};

    // The third column is the category used when no override applies. Only psd in the first
    // project has one, so the other rows must return that fallback unchanged.
    const std::tuple<const char*, Uuid, Category, Category> cases[] = {
        {"psd", project, Category::working, Category::assets},
        {"PSD", project, Category::working, Category::assets},
        {"png", project, Category::exportFolder, Category::exportFolder},
        {"psd", other, Category::working, Category::working},
        {"psd", newUuid(), Category::reference, Category::reference},
    };
    for (const auto& [extension, id, fallback, expected] : cases) {
        EXPECT_EQ(state.category(extension, id, fallback), expected) << extension;
    }
}

// The key joins project id and folder path with a bar. The id is parsed from lower-case text yet
// appears in upper case, and accents and blanks in the path are kept as they are.
TEST(FolderNaming, KeyIsUpperCaseProjectAndStandardisedPath) {
    const Uuid project = *parseUuid("0a1b2c3d-4e5f-4a6b-8c7d-9e0f1a2b3c4d");
    EXPECT_EQ(FolderNaming::key(project, FilePath::absolute(QString::fromUtf8("/home/an/Dự án/Export"))),
              QString::fromUtf8("0A1B2C3D-4E5F-4A6B-8C7D-9E0F1A2B3C4D|/home/an/Dự án/Export"));
    // Both spellings reduce to /home/an/Export: "." is dropped, "x/.." cancels out and the final
    // slash goes. If they gave different keys, a rule stored under one spelling would not be found
    // under the other.
    EXPECT_EQ(FolderNaming::key(project, *FilePath::fromPath("/home/an/./x/../Export/")),
              FolderNaming::key(project, *FilePath::fromFileUrl("file:///home/an/Export")));
}
