/*
 * Pins down which files may go to the AI, as four separate questions: whether a preview can be
 * made, whether a file qualifies for automatic handling, how a folder is written as a key, and
 * whether a file lies in an approved folder. Each test is a table that sits on both sides of a
 * limit. The questions meet in two places: automatic handling also requires a preview, and
 * approval compares folder keys with the granted paths.
 */
#include "core/ai/ai_eligibility.h"

#include "ai_test_file.h"

#include <gtest/gtest.h>

#include <functional>

using namespace kivo;
using kivo::testing::file;

namespace {

FilePath path(const char* text) {
    return FilePath::absolute(QString::fromUtf8(text));
}

} // namespace

TEST(AIEligibility, PreviewNeedsAListedExtensionWithinItsSize) {
    // Both limits are inclusive: 52,428,800 bytes (50 × 1024 × 1024) for the common image types
    // and 2,147,483,648 (2 × 1024³) for psd and ai, with one byte more refused. Letter case in the
    // extension does not matter, and a name such as ".png" counts as having no extension.
    const std::tuple<const char*, std::uint64_t, bool> cases[] = {
        {"/w/a.JPG", 52'428'800, true},
        {"/w/a.JPG", 52'428'801, false},
        {"/w/a.png", 0, true},
        {"/w/a.Jpeg", 1, true},
        {"/w/a.heic", 52'428'801, false},
        {"/w/a.tiff", 52'428'800, true},
        {"/w/a.psd", 2'147'483'648, true},
        {"/w/a.psd", 2'147'483'649, false},
        {"/w/a.AI", 2'147'483'648, true},
        {"/w/a.psb", 1, false},
        {"/w/a.pdf", 1, false},
        {"/w/a.svg", 1, false},
        {"/w/README", 1, false},
        {"/w/a.", 1, false},
        {"/w/.png", 1, false},
    };
    for (const auto& [name, size, supported] : cases) {
        EXPECT_EQ(AIEligibility::previewSupported(file(name, size)), supported) << name << " of " << size << " bytes";
    }
}

TEST(AIEligibility, AutomaticTakesRecentPreviewableVersionsNotSeenBefore) {
    const Instant now{100'000'000};
    const FileRecord sent = file("/w/sent.png", 1000, now - 60);
    // The accepted age runs from 30 to 604,800 seconds (7 × 86,400), both ends included. A record
    // holds a file back whatever its status, but only for the version it was made from: the same
    // path at 1001 bytes instead of 1000 is a new version and qualifies again.
    const std::tuple<const char*, FileRecord, std::function<void(AIState&)>, bool> cases[] = {
        {"29 s old", file("/w/a.png", 1000, now - 29), {}, false},
        {"30 s old", file("/w/a.png", 1000, now - 30), {}, true},
        {"a week old", file("/w/a.png", 1000, now - 604'800), {}, true},
        {"a week and a second old", file("/w/a.png", 1000, now - 604'801), {}, false},
        {"modified in the future", file("/w/a.png", 1000, now + 60), {}, false},
        {"no preview", file("/w/a.pdf", 1000, now - 60), {}, false},
        {"too large", file("/w/a.png", 52'428'801, now - 60), {}, false},
        {"held by a failed record", sent,
         [&](AIState& s) { s.records.push_back(AIRecord::make(sent, AIRecordStatus::failed, "x", now)); }, false},
        {"held by a dismissed record", sent,
         [&](AIState& s) { s.records.push_back(AIRecord::make(sent, AIRecordStatus::dismissed, {}, now)); }, false},
        {"saved again since", file("/w/sent.png", 1001, now - 60),
         [&](AIState& s) { s.records.push_back(AIRecord::make(sent, AIRecordStatus::suggested, {}, now)); }, true},
    };
    for (const auto& [name, candidate, prepare, expected] : cases) {
        AIState state;
        // Rows without a setup carry an empty function, and calling that would throw.
        if (prepare) prepare(state);
        EXPECT_EQ(AIEligibility::automatic(candidate, state, now), expected) << name;
    }
}

TEST(AIEligibility, FolderKeyIsTheStandardisedPath) {
    // The path is tidied as text: in "/home/an/./Work/../Work//" the dot goes, "Work/.." cancels
    // out and the closing slashes drop, leaving "/home/an/Work". The root keeps its slash, and a
    // relative or empty text has no key.
    const std::pair<const char*, std::optional<QString>> cases[] = {
        {"/home/an/Work", "/home/an/Work"},
        {"/home/an/Work/", "/home/an/Work"},
        {"/home/an/./Work/../Work//", "/home/an/Work"},
        {"/home/an/Work/..", "/home/an"},
        {"/", "/"},
        {"home/an/Work", std::nullopt},
        {"", std::nullopt},
    };
    for (const auto& [text, key] : cases) {
        EXPECT_EQ(AIEligibility::folderKey(QString::fromUtf8(text)), key) << text;
    }
}

TEST(AIEligibility, AllowedNeedsAnApprovedFolderThatIsListed) {
    // One grant lies inside the other, so a file under Work belongs to both.
    const std::vector<FilePath> grants{path("/home/an"), path("/home/an/Work")};
    // One and the same folder must be granted, listed and above the file. A listed subfolder of a
    // grant is therefore not enough, while a listed outer grant is, even if the inner one is
    // unlisted. Listed texts are compared as they stand, so a trailing slash prevents a match, and
    // "/home/an/Work" does not cover "/home/an/Workshop".
    const std::tuple<const char*, std::vector<FilePath>, QStringList, const char*, bool> cases[] = {
        {"inside a listed grant", grants, {"/home/an/Work"}, "/home/an/Work/x/a.png", true},
        {"the grant's own key from a display path",
         grants,
         {*AIEligibility::folderKey("/home/an/./Work/")},
         "/home/an/Work/a.png",
         true},
        {"outside every listed grant", grants, {"/home/an/Work"}, "/home/an/Desk/a.png", false},
        {"inside a grant that is not listed", {path("/home/an/Work")}, {"/home/an/Desk"}, "/home/an/Work/a.png", false},
        {"a listed grant above the one that is not", grants, {"/home/an"}, "/home/an/Work/a.png", true},
        {"a listed subfolder of a grant", grants, {"/home/an/Work/Sub"}, "/home/an/Work/Sub/a.png", false},
        {"a listed folder no longer granted", {}, {"/home/an/Work"}, "/home/an/Work/a.png", false},
        {"a listed text with a trailing slash", grants, {"/home/an/Work/"}, "/home/an/Work/a.png", false},
        {"a sibling that shares the prefix", grants, {"/home/an/Work"}, "/home/an/Workshop/a.png", false},
    };
    for (const auto& [name, roots, listed, filePath, expected] : cases) {
        AIConfiguration configuration;
        configuration.allowedFolders = listed;
        EXPECT_EQ(AIEligibility::allowed(file(filePath), configuration, roots), expected) << name;
    }
}
