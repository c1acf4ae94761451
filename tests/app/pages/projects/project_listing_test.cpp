/*
 * Checks how a project list is filtered, sorted and laid out, and when a new project's name is
 * acceptable. Small helpers build projects and reduce a result to its names, which is enough to
 * compare order except where names repeat and ids must be used. All the rules are called as plain
 * functions on values, so the tests share no state and can run in any order.
 */
#include "app/pages/projects/project_listing.h"

#include <gtest/gtest.h>

using namespace kivo;
namespace Listing = kivo::ProjectListing;

namespace {

// The folder is derived from the name, so projects with equal names also share a path here and
// only their ids tell them apart.
Project project(const QString& name, ProjectStatus status = ProjectStatus::active, QStringList aliases = {}) {
    return Project::make(name, FilePath::absolute(QStringLiteral("/home/an/Projects/") + name), std::move(aliases),
                         status);
}

std::vector<QString> names(const std::vector<Project>& projects) {
    std::vector<QString> out;
    for (const Project& p : projects) out.push_back(p.name);
    return out;
}

} // namespace

// The expected order ignores case, putting apple before Brand, and compares digits as numbers,
// putting Job 2 before Job 10. Accented letters sort near their plain ones, so Cũ comes between
// Brand and Dự Án Tết. The archive switch applies on top of the search, so a match alone does not
// reveal an archived project.
TEST(ProjectListingShown, FiltersBySearchAndArchiveSwitchAndSortsByName) {
    const std::vector<Project> stored{
        project(QStringLiteral("Zeta")),
        project(QStringLiteral("Cũ"), ProjectStatus::archived),
        project(QStringLiteral("Ngủ"), ProjectStatus::dormant),
        project(QStringLiteral("Dự Án Tết")),
        project(QStringLiteral("Brand"), ProjectStatus::active, {QStringLiteral("khách quen"), QStringLiteral("acme")}),
        project(QStringLiteral("Job 10")),
        project(QStringLiteral("Job 2")),
        project(QStringLiteral("apple")),
    };
    struct Case {
        const char* what;
        QString search;
        bool showArchived;
        std::vector<QString> expected;
    };
    const std::vector<Case> cases{
        {"switch off: archived missing, dormant listed",
         {},
         false,
         {"apple", "Brand", "Dự Án Tết", "Job 2", "Job 10", "Ngủ", "Zeta"}},
        {"switch on: archived in its sorted place",
         {},
         true,
         {"apple", "Brand", "Cũ", "Dự Án Tết", "Job 2", "Job 10", "Ngủ", "Zeta"}},
        {"folded search finds capitals and accents", QStringLiteral("du an"), false, {"Dự Án Tết"}},
        {"an alias match lists a name that does not match", QStringLiteral("KHACH"), false, {"Brand"}},
        {"one space lists all",
         QStringLiteral(" "),
         true,
         {"apple", "Brand", "Cũ", "Dự Án Tết", "Job 2", "Job 10", "Ngủ", "Zeta"}},
        {"the search spans name and aliases", QStringLiteral("brand khach"), false, {"Brand"}},
        {"nothing matches", QStringLiteral("xyz"), true, {}},
        {"an archived match stays hidden while the switch is off", QStringLiteral("cu"), false, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(names(Listing::shown(stored, c.search, c.showArchived)), c.expected) << c.what;
    }
}

TEST(ProjectListingShown, IdenticalNamesKeepTheirStoredOrder) {
    std::vector<Project> stored{project(QStringLiteral("Same")), project(QStringLiteral("Alpha")),
                                project(QStringLiteral("Same")), project(QStringLiteral("Same"))};
    const std::vector<Project> listed = Listing::shown(stored, {}, false);
    // Stops the test before the indexing below if the list is short. The stored projects 0, 2 and
    // 3 share a name and must follow Alpha in that same order.
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0].id, stored[1].id);
    EXPECT_EQ(listed[1].id, stored[0].id);
    EXPECT_EQ(listed[2].id, stored[2].id);
    EXPECT_EQ(listed[3].id, stored[3].id);
}

TEST(ProjectListingShown, CaseDecidesOnlyBetweenOtherwiseEqualNames) {
    const std::vector<Project> stored{project(QStringLiteral("beta")), project(QStringLiteral("Beta")),
                                      project(QStringLiteral("Alpha")), project(QStringLiteral("beta"))};
    const std::vector<QString> listed = names(Listing::shown(stored, {}, false));
    ASSERT_EQ(listed.size(), 4u);
    EXPECT_EQ(listed[0], QStringLiteral("Alpha"));
    // The two "beta" stay together in stored order: "Beta" sorts apart from them, never between.
    EXPECT_NE(listed[2], QStringLiteral("Beta"));
}

// The cases fit (width + 22) / 182 rounded down, then held within 1 to 4. Width 341 gives 363 /
// 182, which is 1, and 342 gives 364 / 182, which is 2. Zero and negative widths still give one
// column.
TEST(ProjectListingGridColumns, OneColumnPer182PointsWithinOneToFour) {
    const std::vector<std::pair<double, int>> cases{{341, 1}, {342, 2},  {523, 2}, {524, 3}, {705, 3},
                                                    {706, 4}, {2000, 4}, {0, 1},   {-50, 1}};
    for (const auto& [width, columns] : cases) {
        EXPECT_EQ(Listing::gridColumns(width), columns) << "width " << width;
    }
}

// Tabs and line breaks count as white space too. Spaces around a real character do no harm, so " x
// " is accepted.
TEST(ProjectListingCanCreate, NeedsMoreThanWhiteSpace) {
    const std::vector<std::pair<QString, bool>> cases{{QString(), false},
                                                      {QStringLiteral(" \n "), false},
                                                      {QStringLiteral("\t"), false},
                                                      {QStringLiteral(" x "), true}};
    for (const auto& [name, expected] : cases) {
        EXPECT_EQ(Listing::canCreate(name), expected) << name.toStdString();
    }
}
