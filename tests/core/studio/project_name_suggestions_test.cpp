/*
 * Checks two answers about a file: which project owns it, judged by folders alone, and what
 * standardised name it should get. project() picks the deepest folder that contains the file and
 * gives no answer when that choice is tied or archived. proposedName() then builds project,
 * category and number into a name and keeps the file's extension, or returns nothing when a usable
 * name cannot be made. No file has to exist on disk, as records are built straight from paths.
 */
#include "core/studio/project_name_suggestions.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

FileRecord fileAt(const QString& path) {
    const FilePath url = FilePath::absolute(path);
    return FileRecord{url, url.parent(), FileIdentity{1, 2, 3, Instant{4}}, std::nullopt, std::nullopt};
}

Project projectAt(const QString& name, const QString& folder, QStringList aliases = {},
                  ProjectStatus status = ProjectStatus::active) {
    return Project::make(name, FilePath::absolute(folder), std::move(aliases), status);
}

} // namespace

// Both Outer and Inner contain the deep file, and the longer folder wins. Twin shares Inner's
// folder, so with all three there is no single deepest owner and the answer is empty rather than
// the first in the list.
TEST(ProjectNameSuggestions, TheInnermostUnarchivedProjectOwnsTheFile) {
    const Project outer = projectAt("Outer", "/w/Outer");
    const Project inner = projectAt("Inner", "/w/Outer/Inner");
    const Project twin = projectAt("Twin", "/w/Outer/Inner");
    const Project archived = projectAt("Old", "/w/Outer/Old", {}, ProjectStatus::archived);
    const FileRecord deep = fileAt("/w/Outer/Inner/Working/final.psd");

    EXPECT_EQ(ProjectNameSuggestions::project(deep, {outer, inner})->id, inner.id);
    EXPECT_EQ(ProjectNameSuggestions::project(fileAt("/w/Outer/x.psd"), {outer, inner})->id, outer.id);
    EXPECT_FALSE(ProjectNameSuggestions::project(deep, {outer, inner, twin})) << "two equally deep owners";
    EXPECT_FALSE(ProjectNameSuggestions::project(fileAt("/w/Outer/Old/x.psd"), {outer, archived}))
        << "an archived innermost owner does not hand the file to the outer one";
    EXPECT_FALSE(ProjectNameSuggestions::project(fileAt("/w/Elsewhere/x.psd"), {outer}));
}

// The project is written as sorting writes it, so one project reads one way in every name.
TEST(ProjectNameSuggestions, ProposedNamesFollowProjectCategoryAndNumber) {
    // None of these aliases replaces the name, so the results begin with "PosterTet". In the later
    // row with "Lab" and "PT", the second alias is the one used.
    const Project poster = projectAt("Poster Tết", "/w/Poster", {"", "a", "Lab Report"});
    struct Case {
        const char* path;
        Project project;
        std::int64_t number;
        std::optional<QString> name;
    };
    // The category comes from a folder directly below the project, compared with exact case.
    // "Export" therefore makes a psd an Export file, whereas "export" and "Drafts/Export" are
    // ignored and the extension decides: PNG gives Export, psd gives Working. A trailing dot with
    // nothing after it leaves no extension. There is no proposal for a number below 1, for a
    // project name made only of separators, or for one of 260 characters.
    const std::vector<Case> cases = {
        {"/w/Poster/final.psd", poster, 1, "PosterTet-Working-1.psd"},
        {"/w/Poster/Export/final.psd", poster, 12, "PosterTet-Export-12.psd"},
        {"/w/Poster/export/final.PNG", poster, 2, "PosterTet-Export-2.PNG"},
        {"/w/Poster/export/final.psd", poster, 2, "PosterTet-Working-2.psd"},
        // A sub-job folder lies in its category folder.
        {"/w/Poster/Working/Post15/final.png", poster, 4, "PosterTet-Working-4.png"},
        {"/w/Poster/Drafts/Export/final.psd", poster, 5, "PosterTet-Working-5.psd"},
        {"/w/Poster/Screenshot 2024.", poster, 3, "PosterTet-Reference-3"},
        {"/w/Poster/final.psd", projectAt("Poster Tết", "/w/Poster", {"Lab", "PT"}), 1, "PT-Working-1.psd"},
        {"/w/Poster/final.psd", projectAt("---", "/w/Poster"), 1, std::nullopt},
        {"/w/Poster/final.psd", poster, 0, std::nullopt},
        {"/w/Poster/final.psd", poster, -4, std::nullopt},
        {"/w/Poster/Poster brief.pdf", poster, 1, std::nullopt},
        {"/w/Poster/final.psd", projectAt(QString(260, u'x'), "/w/Poster"), 1, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ProjectNameSuggestions::proposedName(fileAt(c.path), c.project, c.number), c.name) << c.path;
    }
}
