/*
 * Follows a sorting name from raw text to a rename plan. cleanSubjob strips copy markers and
 * project names from a file's text, and defaultRule puts the result into a naming rule for the
 * file's category. folderRule picks between a rule stored for the folder and that default, and
 * fits tells whether a name already obeys the chosen rule. plan combines these for a whole
 * selection, using an inventory of known files to choose free numbers. The last test checks that a
 * plan is made in full or not at all.
 */
#include "core/base/json_codec.h"
#include "core/studio/folder_naming.h"
#include "core/studio/sorting_name_suggestion.h"
#include "support/thrown_text.h"

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::thrownText;

namespace {

const FilePath home = FilePath::absolute("/w/Acme");

// The inode sets records apart that share a path, which the test for doubly chosen files relies
// on.
FileRecord fileAt(const FilePath& path, std::uint64_t inode = 1) {
    return FileRecord{path, path.parent(), FileIdentity{3, inode, 10, Instant{20}}, std::nullopt, std::nullopt};
}

Project acme(QStringList aliases = {}) {
    return Project::make("Acme", home, std::move(aliases));
}

// Keeps the order of the plan, so comparing this list also checks the order of the operations.
QStringList destinations(const OperationPlan& plan) {
    QStringList paths;
    for (const PlannedOperation& operation : plan.operations) paths.append(operation.destination.path());
    return paths;
}

} // namespace

TEST(SortingNameSuggestion, CleanSubjobSetsMarkersAsideAndJoinsTheRest) {
    // Stacked names, aliases around blanks and a diacritic name the text may write without its marks.
    const Project project = acme({"  AC ", "", "Mùa hè"});
    // One leading copy marker is removed, not a chain of them: "copy of draft_Logo" keeps "draft".
    // Project names are removed repeatedly from the front, and from the end as well. A name counts
    // at the front only if it ends there: a separator, a capital or a digit may follow, so
    // "AcmeLogo" gives "Logo" but "Acmeposter" stays whole. Symbols before a name go with it, yet
    // they stay if no name follows. A counter in brackets is dropped only at the end, as is "WF"
    // in either case. Separators collapse to one hyphen, while "Post 15" closes up to "Post15".
    struct Case {
        const char* text;
        const char* cleaned;
    } cases[] = {
        {"", ""},
        {" -_. –— \t", ""},
        {"Acme", ""},
        {"acme (3)", ""},
        {"AC", ""},
        {"mua he", ""},
        {"Bản sao của Post 3", "Post3"},
        {"ban sao cua Post 3", "Post3"},
        {"BẢN SAO CỦA banner", "banner"},
        {"Copy of Logo", "Logo"},
        {"draft_Logo", "Logo"},
        {"copy of draft_Logo", "draft-Logo"},
        {"Acmeposter", "Acmeposter"},
        {"Acme_Logo", "Logo"},
        {"Acme-Logo", "Logo"},
        {"Acme.Logo", "Logo"},
        {"Acme – Logo", "Logo"},
        {"AcmeLogo", "Logo"},
        {"Acme2024 Logo", "2024-Logo"},
        {"Acme_Acme - Logo", "Logo"},
        {"Acme AC_Logo", "Logo"},
        {"ACME mùa hè Banner 2", "Banner2"},
        {"Logo (2)", "Logo"},
        {"Logo (2) final", "Logo-(2)-final"},
        {"Post 3-WF", "Post3"},
        {"Banner wf", "Banner"},
        {"Post-WF-wf", "Post"},
        {"Post 15", "Post15"},
        {"post_15", "post15"},
        {"bài __ 3", "bài3"},
        {"Key.Visual  --  final__v2", "Key-Visual-final-v2"},
        {"Lễ hội.Tết – 2024", "Lễ-hội-Tết-2024"},
        {"  _Logo_ \n", "Logo"},
        {"Quotation Acme", "Quotation"},
        {"Thiệp mời - mùa hè", "Thiệp-mời"},
        {"Post 3 AC WF", "Post3"},
        {"🎉 Acme Logo", "Logo"},
        {"🎉 AC 🎉 Acme – Logo", "Logo"},
        {"[Acme] Logo", "Logo"},
        {"🎉 Acmeposter", "🎉-Acmeposter"},
    };
    for (const Case& c : cases) {
        const QString text = QString::fromUtf8(c.text);
        EXPECT_EQ(SortingNameSuggestion::cleanSubjob(text, project), QString::fromUtf8(c.cleaned)) << c.text;
        // The same text with its accents as separate code points must give the identical composed
        // result. File names can arrive in either form, and QString compares code units, so an
        // answer left decomposed would fail here.
        EXPECT_EQ(SortingNameSuggestion::cleanSubjob(text.normalized(QString::NormalizationForm_D), project),
                  QString::fromUtf8(c.cleaned))
            << c.text << " (decomposed)";
    }
}

TEST(SortingNameSuggestion, CleanSubjobEndsWhenANameMatchesNothing) {
    // A name of a lone accent folds to nothing; were it counted, every text would "begin" with it.
    const Project project = acme({"\u0301"});
    EXPECT_EQ(SortingNameSuggestion::cleanSubjob("Logo 2", project), "Logo2");
    // The real project name must still be removed while the alias that folds to nothing stands
    // beside it in the list.
    EXPECT_EQ(SortingNameSuggestion::cleanSubjob("Acme Logo", project), "Logo");
}

// The cleaned label lands in a different place by category. Working files carry it in the second
// part with "WF" as the third, while the others have the category second and the label third. When
// cleaning leaves nothing, "General" or "File" fills the gap: "Acme (2).png" becomes Acme, Export,
// File. A label also gets capitals, as in "Notes" and "FB".
TEST(SortingNameSuggestion, DefaultRulesNameByCategoryAndNeverNumber) {
    struct Case {
        const char* file;
        QStringList aliases;
        Category category;
        FolderNamingRule rule;
    } cases[] = {
        {"Acme.psd", {}, Category::working, {"Acme", "General", "WF", 1, false}},
        {"Acme Post 3 (1).psd", {}, Category::working, {"Acme", "Post3", "WF", 1, false}},
        {"Acme (2).png", {}, Category::exportFolder, {"Acme", "Export", "File", 1, false}},
        {"Banner 2.png", {"ACM", "Other"}, Category::exportFolder, {"ACM", "Export", "Banner2", 1, false}},
        {"ACM_notes.txt", {"ACM"}, Category::reference, {"ACM", "Reference", "Notes", 1, false}},
        // The label is written as the project is: no spaces, no accents, the project said once.
        {"Bao bì 2.psd", {}, Category::working, {"Acme", "BaoBi2", "WF", 1, false}},
        {"thiệp mời Acme.png", {}, Category::exportFolder, {"Acme", "Export", "ThiepMoi", 1, false}},
        {"fb.png", {}, Category::exportFolder, {"Acme", "Export", "FB", 1, false}},
        // The project as sorting writes it: an acronym alias before any other.
        {"Logo.zip", {" a b ", "ACM"}, Category::assets, {"ACM", "Assets", "Logo", 1, false}},
        {"Logo.zip", {" a b "}, Category::assets, {"AB", "Assets", "Logo", 1, false}},
    };
    for (const Case& c : cases) {
        // All files are placed in Working, so the Export, Reference and Assets rules show that the
        // category passed in decides here, not the folder.
        const FolderNamingRule rule =
            SortingNameSuggestion::defaultRule(fileAt(home / "Working" / c.file), acme(c.aliases), c.category);
        EXPECT_EQ(rule, c.rule) << c.file;
    }
    // The switch has to be written out as false, because a rule stored without it counts as
    // numbered and would start numbering when read back. The check looks for the exact text,
    // including the blank after the colon.
    const QByteArray stored =
        json::encodeDocument(SortingNameSuggestion::defaultRule(fileAt(home / "a.psd"), acme(), Category::working));
    EXPECT_TRUE(stored.contains("\"useNumbering\": false")) << stored.toStdString();
}

TEST(SortingNameSuggestion, PlanRenamesEachChosenFileOnceByItsFolderRule) {
    const Project project = acme({"ACM"});
    const FilePath exports = home / "Export";
    // The numbering switch is left unset, which means numbered.
    const std::map<QString, FolderNamingRule> rules{
        {FolderNaming::key(project.id, exports), FolderNamingRule{"Job", "Post", "Banner", 1, std::nullopt}}};
    // Only Banner3 counts towards the next number, as it lies in the folder itself. Banner40 is in
    // a subfolder, so numbering goes on at 4, not at 41.
    const std::vector<FileRecord> inventory{fileAt(exports / "Job-Post-Banner3.png"),
                                            fileAt(exports / "Old/Job-Post-Banner40.png"), fileAt(exports / "b.png")};
    // Five records, but b.png is chosen twice under different inodes. The later one is dropped,
    // which leaves four operations. They come out in path order: a.jpg takes 4 and b.png takes 5,
    // although b.png was chosen first. The two Working files both clean to "Post3", so their
    // default names collide and the second gets "_2".
    const std::vector<FileRecord> chosen{fileAt(exports / "b.png", 2), fileAt(exports / "a.jpg", 1),
                                         fileAt(exports / "b.png", 9), fileAt(home / "Working/Acme Post 3.psd", 4),
                                         fileAt(home / "Working/Post 3 (2).psd", 5)};
    const OperationPlan plan = SortingNameSuggestion::plan(chosen, project, rules, inventory);
    EXPECT_EQ(destinations(plan),
              (QStringList{"/w/Acme/Export/Job-Post-Banner4.jpg", "/w/Acme/Export/Job-Post-Banner5.png",
                           // Default rules are unnumbered: the second name alike is numbered.
                           "/w/Acme/Working/ACM-Post3-WF.psd", "/w/Acme/Working/ACM-Post3-WF_2.psd"}));
    // Stops the test here if the count is off, since the next checks index into the operations.
    ASSERT_EQ(plan.operations.size(), 4u);
    EXPECT_EQ(plan.operations[1].source, exports / "b.png");
    // The identity is that of the first b.png record, with inode 2, which shows which of the two
    // duplicates was kept.
    EXPECT_EQ(plan.operations[1].expected, chosen[0].identity);
    for (const PlannedOperation& operation : plan.operations) {
        EXPECT_EQ(operation.batchID, plan.id);
        EXPECT_EQ(operation.type, OperationType::rename);
    }
}

// A name that already has the rule's form keeps its number, even if that is not the next one:
// Banner3 stays although the rule says 1. Under the default rules "Acme-Sketch-WF2" fits with its
// number, and "Acme-Export-Logo" is left alone although it lies in Assets.
TEST(SortingNameSuggestion, PlanLeavesFittingNamesAlone) {
    const Project project = acme();
    const FilePath exports = home / "Export";
    const std::map<QString, FolderNamingRule> rules{
        {FolderNaming::key(project.id, exports), FolderNamingRule{"Job", "Post", "Banner", 1, std::nullopt}}};
    const std::vector<FileRecord> fitting{fileAt(exports / "Job-Post-Banner3.png"),
                                          fileAt(home / "Assets/Acme-Export-Logo.png"),
                                          fileAt(home / "Working/Acme-Sketch-WF2.psd")};
    EXPECT_TRUE(SortingNameSuggestion::plan(fitting, project, rules, fitting).operations.empty());
}

// Without a stored rule a file is named for the category folder it lies in, whatever its extension
// says; and what the smart rename named, or what is its own standardised name already, is left as it
// is by the next smart rename and by the rename editor alike (`fits`).
TEST(SortingNameSuggestion, DefaultRulesFollowTheCategoryFolderAndNameOnce) {
    const Project project = acme({"ACM"});
    // "Working/post 15.png" takes the WF form because of its folder, although a png on its own
    // would be an Export file. "export" in lower case is no category folder, so the psd there
    // falls back to Working. The rename never moves a file: only the last part of the path
    // changes.
    struct Case {
        const char* path;
        const char* named; // nullptr: left as it is
    } cases[] = {
        {"Working/post 15.png", "Working/ACM-Post15-WF.png"},
        {"Working/Post15/banner 2.png", "Working/Post15/ACM-Banner2-WF.png"},
        {"Export/post 15.psd", "Export/ACM-Export-Post15.psd"},
        {"Assets/logo.png", "Assets/ACM-Assets-Logo.png"},
        {"Reference/brief.png", "Reference/ACM-Reference-Brief.png"},
        // No category folder: the extension's category.
        {"poster.png", "ACM-Export-Poster.png"},
        {"export/post 15.psd", "export/ACM-Post15-WF.psd"},
        // Already the standardised name, or already in the rule's form.
        {"Reference/ACM-Brief.pdf", nullptr},
        {"ACM-Post15-Anh2.png", nullptr},
        {"Working/ACM-Export-Post15.png", "Working/ACM-ExportPost15-WF.png"},
    };
    for (const Case& c : cases) {
        const FileRecord file = fileAt(home / c.path);
        // The file is its own inventory, so its present name is among the known ones when the plan
        // is made.
        const OperationPlan plan = SortingNameSuggestion::plan({file}, project, {}, {file});
        const SortingNameSuggestion::FolderRule rule =
            SortingNameSuggestion::folderRule(file, project, file.url.parent(), {});
        EXPECT_FALSE(rule.stored);
        // plan and fits have to agree on each row: no operation exactly when the name fits. The
        // loop moves on early because there is no target name to build a path from.
        if (!c.named) {
            EXPECT_TRUE(plan.operations.empty()) << c.path << " became " << destinations(plan).join(' ').toStdString();
            EXPECT_TRUE(SortingNameSuggestion::fits(file, project, rule)) << c.path;
            continue;
        }
        // An assertion rather than an expectation, as front() below needs at least one operation.
        ASSERT_EQ(destinations(plan), QStringList{(home / c.named).path()}) << c.path;
        EXPECT_FALSE(SortingNameSuggestion::fits(file, project, rule)) << c.path;
        // Feeds the planned result back in as a file. The new name must fit its own rule and yield
        // an empty plan, or repeated runs would go on renaming the same file.
        const FileRecord renamed = fileAt(plan.operations.front().destination);
        EXPECT_TRUE(SortingNameSuggestion::fits(
            renamed, project, SortingNameSuggestion::folderRule(renamed, project, renamed.url.parent(), {})))
            << c.named;
        EXPECT_TRUE(SortingNameSuggestion::plan({renamed}, project, {}, {renamed}).operations.empty()) << c.named;
    }
}

TEST(SortingNameSuggestion, AStoredRuleAloneDecidesWhatFits) {
    const Project project = acme();
    const FilePath exports = home / "Export";
    const std::map<QString, FolderNamingRule> rules{
        {FolderNaming::key(project.id, exports), FolderNamingRule{"Job", "Post", "Banner", 1, std::nullopt}}};
    // Its own standardised name, but not in the stored rule's form.
    const FileRecord file = fileAt(exports / "Acme-Brief.png");
    // The key is made from the project id and this folder, so the lookup finds the rule and marks
    // it as stored. From then on the standardised name no longer excuses the file.
    const SortingNameSuggestion::FolderRule rule = SortingNameSuggestion::folderRule(file, project, exports, rules);
    EXPECT_TRUE(rule.stored);
    EXPECT_EQ(rule.rule, rules.begin()->second);
    EXPECT_FALSE(SortingNameSuggestion::fits(file, project, rule));
    // No name in the inventory has the rule's form, so numbering starts at the rule's own 1.
    EXPECT_EQ(destinations(SortingNameSuggestion::plan({file}, project, rules, {file})),
              QStringList{"/w/Acme/Export/Job-Post-Banner1.png"});
}

// An invalid selection is refused with one shared message, whether it is empty, too large or
// partly outside the project. "/w/Acme2/b.png" shows that the project folder is compared by whole
// path parts, since its text also begins with "/w/Acme".
TEST(SortingNameSuggestion, PlanRefusesOrFailsWhole) {
    const Project project = acme();
    const FilePath exports = home / "Export";
    const std::map<QString, FolderNamingRule> rules{
        {FolderNaming::key(project.id, exports), FolderNamingRule{"Job", "Post", "Banner", 1, std::nullopt}}};
    std::vector<FileRecord> tooMany;
    // The bound is inclusive, so this makes 10,001 files, one more than a plan accepts.
    for (int i = 0; i <= 10'000; ++i) tooMany.push_back(fileAt(exports / QString("f%1.png").arg(i)));
    // In the last row the inventory already holds number 99999. y.png would need 100000, which is
    // over the limit, so the call throws and the rename of x.png is lost with it.
    struct Case {
        const char* what;
        std::vector<FileRecord> chosen;
        std::vector<FileRecord> inventory;
        QString message;
    } cases[] = {
        {"nothing chosen", {}, {}, "Chọn tệp trong job để gợi ý tên."},
        {"a file outside the project",
         {fileAt(home / "a.png"), fileAt(FilePath::absolute("/w/Acme2/b.png"))},
         {},
         "Chọn tệp trong job để gợi ý tên."},
        {"10,001 files", tooMany, {}, "Chọn tệp trong job để gợi ý tên."},
        // The first file would be renamed; the second cannot be numbered, so nothing is planned.
        {"a failure after a rename",
         {fileAt(home / "Assets/x.png"), fileAt(exports / "y.png")},
         {fileAt(exports / "Job-Post-Banner99999.png")},
         "Số thứ tự đã vượt 99.999."},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(thrownText([&] { SortingNameSuggestion::plan(c.chosen, project, rules, c.inventory); }), c.message)
            << c.what;
    }
}
