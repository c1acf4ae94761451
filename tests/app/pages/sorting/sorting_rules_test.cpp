/*
 * Checks the sorting page's rules as pure functions, from the order of the deck to the texts and
 * sizes derived from it. A Queue joins the files with what is staged, filtered, postponed and
 * pinned; the deck, the postponed count and the header's number come from it. Staged files are
 * known by path, postponed and pinned ones by fingerprint, so the helpers below build both from
 * the same path. The remaining tests cover suggestions, search, flights, layout, the companion's
 * lines and the countdown.
 */
#include "app/pages/sorting/sorting_rules.h"

#include "core/classification/subjob_grouping.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

Classification classified(const QString& path, ConfidenceState state, std::uint64_t inode = 1) {
    const FilePath url = FilePath::absolute(path);
    Classification classification;
    classification.file =
        FileRecord{url, url.parent(), FileIdentity{1, inode, 10, Instant{0}}, std::nullopt, std::nullopt};
    classification.state = state;
    return classification;
}

// The state passed here does not matter, because the fingerprint is taken from the file record,
// which holds no state. The inode must match the one given to classified.
QString fingerprint(const QString& path, std::uint64_t inode = 1) {
    return classified(path, ConfidenceState::ready, inode).file.fingerprint();
}

// The queue holds pointers to classifications, so the ids are copied out while their owner still
// lives. An id here is the file's path.
std::vector<QString> paths(const SortingQueue::Queued& files) {
    std::vector<QString> result;
    for (const Classification* file : files) result.push_back(file->id());
    return result;
}

PlannedOperation stagedOperation(OperationType type, const QString& source) {
    return PlannedOperation{newUuid(),
                            newUuid(),
                            FilePath::absolute(source),
                            FilePath::absolute(QStringLiteral("/p/A") + source),
                            std::nullopt,
                            type,
                            std::nullopt};
}

constexpr auto confidentState = ConfidenceState::ready;
constexpr auto probably = ConfidenceState::probably;
constexpr auto noIdea = ConfidenceState::noIdea;

} // namespace

TEST(SortingRules, StagedCountsOnlyMoveSources) {
    EXPECT_TRUE(SortingRules::staged(std::nullopt).empty());
    // Renames and undos act on files too, but they do not take a card off the deck.
    const OperationPlan plan = OperationPlan::make(newUuid(), {stagedOperation(OperationType::move, "/w/a.png"),
                                                               stagedOperation(OperationType::rename, "/w/b.png"),
                                                               stagedOperation(OperationType::undo, "/w/c.png")});
    EXPECT_EQ(SortingRules::staged(plan), std::set<QString>{"/w/a.png"});
}

TEST(SortingRules, DeckOrdersPinThenRankThenPath) {
    // Given out of order on purpose. Files with no idea come first, then probable ones, then ready
    // ones, and paths decide within a state.
    const std::vector<Classification> files{
        classified("/w/b.png", confidentState), classified("/w/a.png", confidentState),
        classified("/w/z.png", probably),       classified("/w/c.png", noIdea),
        classified("/w/d.png", noIdea),         classified("/w/b.psd", probably)};
    struct Case {
        const char* name;
        QString filter;
        std::set<QString> staged;
        std::set<QString> skipped;
        std::optional<QString> pinned;
        std::vector<QString> deck;
    };
    // A pin moves a file to the front only if it would be in the deck anyway: one outside the
    // group, staged or postponed stays out. Filter names are matched exactly, so "ready" finds
    // nothing.
    const Case cases[] = {
        {"all three states",
         "All",
         {},
         {},
         {},
         {"/w/c.png", "/w/d.png", "/w/b.psd", "/w/z.png", "/w/a.png", "/w/b.png"}},
        {"pinned ready file first",
         "All",
         {},
         {},
         fingerprint("/w/b.png"),
         {"/w/b.png", "/w/c.png", "/w/d.png", "/w/b.psd", "/w/z.png", "/w/a.png"}},
        {"pinned outside the group", "Probably", {}, {}, fingerprint("/w/b.png"), {"/w/b.psd", "/w/z.png"}},
        {"pinned but staged",
         "All",
         {"/w/b.png"},
         {},
         fingerprint("/w/b.png"),
         {"/w/c.png", "/w/d.png", "/w/b.psd", "/w/z.png", "/w/a.png"}},
        {"pinned but postponed", "Ready", {}, {fingerprint("/w/b.png")}, fingerprint("/w/b.png"), {"/w/a.png"}},
        {"postponed and staged left out", "No Idea", {"/w/c.png"}, {fingerprint("/w/d.png")}, {}, {}},
        {"unknown filter", "ready", {}, {}, {}, {}},
    };
    for (const Case& test : cases) {
        const SortingRules::Queue queue{files, test.staged, test.filter, test.skipped, test.pinned};
        EXPECT_EQ(paths(SortingRules::remaining(queue)), test.deck) << test.name;
    }
}

TEST(SortingRules, PathOrderIsPlainTextNotUtf16) {
    // U+1F600 is stored as surrogates that UTF-16 order puts before U+FF01; in code points it is after.
    const QString astral = QStringLiteral("/w/") + QString::fromUcs4(U"\U0001F600") + QStringLiteral(".png");
    const QString fullwidth = QStringLiteral("/w/") + QString(QChar(0xFF01)) + QStringLiteral(".png");
    // "é" decomposed sorts where its composed twin U+00E9 does: after "f", not with "e".
    const QString decomposed = QStringLiteral("/w/e") + QChar(0x0301) + QStringLiteral(".png");
    const std::vector<Classification> files{classified(astral, confidentState), classified(fullwidth, confidentState),
                                            classified("/w/f.png", confidentState),
                                            classified(decomposed, confidentState),
                                            classified("/w/E.png", confidentState)};
    const SortingRules::Queue queue{files, {}, "All", {}, {}};
    // The first letters order as E (U+0045), f (U+0066), é (U+00E9), U+FF01 and U+1F600. Composing
    // serves the comparison alone: the decomposed path comes back as it was given.
    EXPECT_EQ(paths(SortingRules::remaining(queue)),
              (std::vector<QString>{"/w/E.png", "/w/f.png", decomposed, fullwidth, astral}));
}

TEST(SortingRules, SkippedInGroupCountsPostponedFilesOfTheGroupNotStaged) {
    const std::vector<Classification> files{classified("/w/a.png", confidentState),
                                            classified("/w/b.png", confidentState),
                                            classified("/w/c.png", confidentState), classified("/w/d.png", noIdea)};
    const std::set<QString> skipped{fingerprint("/w/a.png"), fingerprint("/w/b.png"), fingerprint("/w/d.png")};
    // a.png and b.png count. d.png is postponed too, but it belongs to another group and appears
    // only under All.
    EXPECT_EQ(SortingRules::skippedInGroup({files, {}, "Ready", skipped, {}}), 2);
    // A file that is both staged and postponed counts as staged, so it is not offered for
    // reopening.
    EXPECT_EQ(SortingRules::skippedInGroup({files, {"/w/a.png"}, "Ready", skipped, {}}), 1);
    EXPECT_EQ(SortingRules::skippedInGroup({files, {}, "All", skipped, {}}), 3);
    // Every card of the group postponed: no deck, all of them counted.
    const std::set<QString> all{fingerprint("/w/a.png"), fingerprint("/w/b.png"), fingerprint("/w/c.png")};
    EXPECT_TRUE(SortingRules::remaining({files, {}, "Ready", all, {}}).empty());
    EXPECT_EQ(SortingRules::skippedInGroup({files, {}, "Ready", all, {}}), 3);
}

TEST(SortingRules, SuggestedNeedsAKnownActiveProjectScoringAtLeastOne) {
    Project active = Project::make("Lumen", FilePath::absolute("/p/Lumen"));
    Project archived = Project::make("Old", FilePath::absolute("/p/Old"), {}, ProjectStatus::archived);
    const std::vector<Project> projects{active, archived};
    // Builds a card whose single candidate is the given project, so each case varies just the
    // project or the score.
    const auto card = [](const Uuid& project, std::int64_t score) {
        Classification file = classified("/w/a.png", confidentState);
        file.candidates.push_back(Candidate{project, score, {}});
        return file;
    };
    struct Case {
        const char* name;
        std::optional<Classification> top;
        std::optional<Uuid> expected;
    };
    // A candidate's id alone is not enough. It must match a project in the list that is active, so
    // a high score of 5 for an unknown or archived one gives nothing.
    const Case cases[] = {
        {"no card", std::nullopt, std::nullopt},
        {"no candidate", classified("/w/a.png", confidentState), std::nullopt},
        {"score 0", card(active.id, 0), std::nullopt},
        {"score 1", card(active.id, 1), active.id},
        {"unknown project", card(newUuid(), 5), std::nullopt},
        {"archived project", card(archived.id, 5), std::nullopt},
    };
    for (const Case& test : cases) {
        const std::optional<Project> suggestion = SortingRules::suggested(test.top, projects);
        EXPECT_EQ(suggestion ? std::optional<Uuid>(suggestion->id) : std::nullopt, test.expected) << test.name;
    }
}

TEST(SortingRules, ActiveSubfolderTakesTheFirstRuleThatApplies) {
    const FileRecord file = classified("/w/Lumen - post 15.png", confidentState).file;
    const Project lumen = Project::make("Lumen", FilePath::absolute("/p/Lumen"));
    const std::optional<QString> detected = SubjobGrouping::detectSubjob(file.filename(), lumen);
    // Without this, a detector that finds nothing would make the last case compare empty with
    // empty and pass.
    ASSERT_TRUE(detected);
    struct Case {
        const char* name;
        SortingRules::SubfolderChoice choice;
        std::optional<Project> suggested;
        std::optional<QString> expected;
    };
    // The choice holds the file whose subfolder was cleared, the typed name and whether grouping
    // is on. Clearing applies to that one file and beats a typed name. A typed name is used as it
    // stands, spaces included, and grouping matters only when none is typed.
    const Case cases[] = {
        {"cleared for this file", {file.fingerprint(), "Typed", true}, lumen, std::nullopt},
        {"cleared for another file", {fingerprint("/w/other.png"), "Typed", true}, lumen, QString("Typed")},
        {"custom name of spaces", {std::nullopt, "  ", false}, lumen, QString("  ")},
        {"grouping off", {std::nullopt, "", false}, lumen, std::nullopt},
        {"detected with the suggested project", {std::nullopt, "", true}, lumen, detected},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(SortingRules::activeSubfolder(file, test.choice, test.suggested), test.expected) << test.name;
    }
}

TEST(SortingRules, ShelfSearchFoldsCaseAndAccentsOverNameAndAliases) {
    const Project lumen = Project::make(QString::fromUtf8("Lúmen Ánh Sáng"), FilePath::absolute("/p/L"));
    const Project aliased = Project::make("Cafe", FilePath::absolute("/p/C"), {"Brand lumen kit", "B2"});
    const Project archived = Project::make("Lumen old", FilePath::absolute("/p/O"), {}, ProjectStatus::archived);
    const Project other = Project::make("Zeta", FilePath::absolute("/p/Z"));
    const std::vector<Project> recent{lumen, aliased, archived, other};
    const auto names = [](const std::vector<Project>& projects) {
        std::vector<QString> result;
        for (const Project& project : projects) result.push_back(project.name);
        return result;
    };
    // Results keep the order of the list given, and the archived project is left out even when its
    // name matches. "lumen" finds Cafe through an alias. "kit b2" runs from the end of one alias
    // into the next, so it matches only because they are joined by a space.
    const std::pair<QString, std::vector<QString>> cases[] = {
        {"", {lumen.name, "Cafe", "Zeta"}},
        {"lumen", {lumen.name, "Cafe"}},
        {"anh sang", {lumen.name}},
        {QString::fromUtf8("ÁNH"), {lumen.name}},
        {"b2", {"Cafe"}},
        {"old", {}},
        {"kit b2", {"Cafe"}}, // the aliases are searched as one text
    };
    for (const auto& [search, expected] : cases) {
        EXPECT_EQ(names(SortingRules::shelfProjects(recent, search)), expected) << search.toStdString();
    }
}

TEST(SortingRules, FlightStartsOnlyWhenPlannedAndCheckedElseWaitsWhileBusy) {
    const PlannedOperation move = stagedOperation(OperationType::move, "/w/a.png");
    const OperationPlan plan = OperationPlan::make(newUuid(), {move});
    const ValidationResult passed{move, std::nullopt};
    const ValidationResult blocked{move, QStringLiteral("Destination exists.")};
    const ValidationResult otherFile{stagedOperation(OperationType::move, "/w/b.png"), std::nullopt};
    struct Case {
        const char* name;
        std::optional<OperationPlan> plan;
        std::vector<ValidationResult> checks;
        bool busy;
        SortingRules::FlightStep expected;
    };
    // A start needs the move in the plan and at least one passing check for the same source; an
    // earlier issue does not prevent it. Without both, a busy page keeps the flight waiting, since
    // an answer may still come, and an idle one drops it.
    const Case cases[] = {
        {"planned and passed", plan, {passed}, false, SortingRules::FlightStep::start},
        {"an issue first, a pass later", plan, {blocked, passed}, false, SortingRules::FlightStep::start},
        {"only an issue, busy", plan, {blocked}, true, SortingRules::FlightStep::keep},
        {"only an issue, idle", plan, {blocked}, false, SortingRules::FlightStep::drop},
        {"checked but not in the plan", std::nullopt, {passed}, false, SortingRules::FlightStep::drop},
        {"another file checked, busy", plan, {otherFile}, true, SortingRules::FlightStep::keep},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(SortingRules::flightStep("/w/a.png", test.plan, test.checks, test.busy), test.expected) << test.name;
    }
}

TEST(SortingRules, DeckLayoutEdges) {
    using SortingRules::DeckMode;
    struct Case {
        bool card;
        double width;
        double height;
        SortingRules::DeckLayout expected;
    };
    // Width alone picks the arrangement: 520 + 210 leaves 52 for padding at 782, and one less
    // stacks them. The last number fits the height less 210, kept between 260 and 440: 600 gives
    // 390, 440 would give 230 and becomes 260, 900 would give 690 and becomes 440. Without a card
    // no sizes are needed.
    const Case cases[] = {
        {false, 1000, 800, {DeckMode::banner, 0, 0}},
        // Side by side from where the card's 520 and the shelf's 210 fit with the padding.
        {true, 782, 600, {DeckMode::sideBySide, 210, 390}},
        {true, 781, 600, {DeckMode::stacked, 0, 390}},
        // The smallest window's page and half of a laptop's screen: the shelf under the card.
        {true, 571, 440, {DeckMode::stacked, 0, 260}},
        {true, 519, 600, {DeckMode::stacked, 0, 390}},
        {true, 800, 400, {DeckMode::sideBySide, 210, 260}},
        {true, 800, 900, {DeckMode::sideBySide, 210, 440}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(SortingRules::deckLayout(test.card, test.width, test.height), test.expected)
            << test.width << " x " << test.height;
    }
}

TEST(SortingRules, EmptyDeckByTheFirstRuleThatApplies) {
    struct Case {
        int skipped;
        bool staged;
        bool files;
        SortingRules::EmptyDeck expected;
    };
    // Postponed files are mentioned first, even when others are staged, because they can be
    // reopened from here. Staged files come next, then files in other groups. Only when all three
    // are absent is the work done, and only then is the last flag true.
    const Case cases[] = {
        {0, false, false, {"tray.fill", QString::fromUtf8("Gọn rồi nè!"), 0, true}},
        {0, false, true, {"tray.fill", QString::fromUtf8("Nhóm này đang trống"), 0, false}},
        {0, true, true, {"tray.full.fill", QString::fromUtf8("Tệp đã ở khay duyệt"), 0, false}},
        {3, true, true, {"moon.zzz.fill", QString::fromUtf8("Bạn đã để sau 3 tệp"), 3, false}},
        {3, false, true, {"moon.zzz.fill", QString::fromUtf8("Bạn đã để sau 3 tệp"), 3, false}},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(SortingRules::emptyDeck(test.skipped, test.staged, test.files), test.expected)
            << test.expected.title.toStdString();
    }
    EXPECT_EQ(SortingRules::reopenTitle(3), QString::fromUtf8("Xem lại 3 tệp để sau"));
}

TEST(SortingRules, DisplayNameFallsBackToBan) {
    // Runs of white space, line breaks included, become one space and the ends are trimmed before
    // the name is judged empty. A long name is cut to 40 characters.
    const std::pair<std::optional<QString>, QString> cases[] = {
        {std::nullopt, QString::fromUtf8("Bạn")},
        {QString("   "), QString::fromUtf8("Bạn")},
        {QString("  Minh \n Anh "), QString("Minh Anh")},
        {QString(50, u'x'), QString(40, u'x')},
    };
    for (const auto& [stored, expected] : cases) {
        EXPECT_EQ(SortingRules::displayName(stored), expected) << stored.value_or("(none)").toStdString();
    }
}

TEST(SortingRules, CompanionLineFollowsTheQueueAndTheIndex) {
    struct Case {
        SortingRules::Conversation conversation;
        int index;
        const char* expected;
    };
    // The numbers are the cards in the deck, the postponed, the staged and the files still
    // waiting. With an empty deck, postponed files decide the line before staged ones, as {0, 2,
    // 1, 2} shows. The index is not tied to one list: 6 is used with two of them, and both must
    // have an answer.
    const Case cases[] = {
        {{1, 0, 0, 1}, 0, "Bạn ơi, mình đưa tệp về nhà nhé?"},
        {{1, 0, 0, 1}, 6, "Chưa chắc thì để sau nha, không cần vội."},
        // The same index once the deck ran empty and nothing waits any more: the last list.
        {{0, 0, 0, 0}, 6, "Gọn rồi, Bạn! Nghỉ một chút thôi."},
        {{0, 2, 1, 2}, 1, "Không cần làm hết một lần đâu. Khi sẵn sàng, mình cùng xem tiếp!"},
        {{0, 0, 1, 1}, 0, "Bạn ơi, duyệt tệp đã chọn là xong nhé!"},
        {{0, 0, 0, 4}, 0, "Nhóm này trống rồi, Bạn. Chọn pill khác để xem tệp nhé."},
        {{0, 0, 0, 4}, 3, "Tệp vẫn ở các nhóm màu bên dưới, mình xem tiếp không?"},
    };
    for (const Case& test : cases) {
        EXPECT_EQ(SortingRules::companionLine(test.conversation, QString::fromUtf8("Bạn"), test.index),
                  QString::fromUtf8(test.expected));
    }
    // An empty group is not enough for a happy mascot while 4 files wait in others.
    EXPECT_FALSE(SortingRules::mascotHappy({0, 0, 0, 4}));
    EXPECT_TRUE(SortingRules::mascotHappy({0, 0, 0, 0}));
}

TEST(SortingRules, HeaderLeavesPostponedFilesOutWhilePillsCountThem) {
    const std::vector<Classification> files{classified("/w/a.png", confidentState),
                                            classified("/w/b.png", confidentState),
                                            classified("/w/c.png", confidentState), classified("/w/d.png", noIdea)};
    const SortingRules::Queue queue{files, {}, "Ready", {fingerprint("/w/a.png")}, {}};
    // Three files are ready and one of them is postponed, which leaves 2 in the deck.
    EXPECT_EQ(SortingRules::headerCount(int(SortingRules::remaining(queue).size())), QString::fromUtf8("2 tệp"));
    // The counts are for all files, ready, probable and no idea. They come from the pending files,
    // and the postponed ones are not passed in, so the pill for ready files still says 3.
    const std::array<int, 4> counts = SortingRules::pillCounts(SortingQueue::pending(files, {}));
    EXPECT_EQ(counts, (std::array<int, 4>{4, 3, 0, 1}));
    EXPECT_EQ(SortingRules::pillTitle(1, counts[1]), QString::fromUtf8("Sẵn sàng 3"));
    EXPECT_EQ(SortingRules::pillSymbol(0), "tray.fill");
    EXPECT_EQ(SortingRules::pillSymbol(3), "circle.grid.2x2.fill");
}

TEST(SortingRules, CountdownFromFiveMinutes) {
    const Instant start{1000};
    struct Case {
        std::optional<Instant> started;
        QString text;
        bool runs; // whether the text still changes
    };
    // The time left is rounded up to whole seconds: after 61.9 seconds 238.1 remain, shown as 239
    // or 3:59, and half a second shows as 0:01. So 0:00 appears only when the five minutes are
    // over, and it stays there however late it gets. Before the start and after the end the text
    // does not change, and no timer is needed.
    const Case cases[] = {
        {std::nullopt, "5:00", false},        {start, "5:00", true}, // at the start itself
        {Instant{1000 - 61.9}, "3:59", true}, {Instant{1000 - 299.5}, "0:01", true},
        {Instant{1000 - 300}, "0:00", false}, {Instant{1000 - 4000}, "0:00", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SortingRules::countdown(c.started, start), c.text) << c.text.toStdString();
        EXPECT_EQ(SortingRules::countdownRuns(c.started, start), c.runs) << c.text.toStdString();
    }
    EXPECT_EQ(SortingRules::checksTitle(1), QString::fromUtf8("Cần kiểm tra (1)"));
}

TEST(SortingRules, PreviewHeightKeptWithinItsBounds) {
    struct Case {
        double viewport;
        bool operations;
        double height;
    };
    // Without operations the height fits the viewport less 430, kept between 80 and 170: 560 gives
    // 130, 500 would leave 70 and becomes 80, 700 would leave 270 and becomes 170. Operations take
    // room of their own, so 600 leaves just 120. An unmeasured viewport of 0 gives the lower
    // bound.
    for (const Case& c : {Case{500, false, 80}, Case{560, false, 130}, Case{700, false, 170}, Case{600, true, 120},
                          Case{0, true, 80}}) {
        EXPECT_DOUBLE_EQ(SortingRules::previewHeight(c.viewport, c.operations), c.height)
            << c.viewport << (c.operations ? " with operations" : "");
    }
}

TEST(SortingRules, SwipeHintOnlyPast35PointsEitherWay) {
    struct Case {
        double width;
        bool suggestion;
        const char* hint;
    };
    // The limit itself shows nothing, on either side. To the right the text depends on whether
    // there is a project to take; to the left it is the same either way. The hint comes well
    // before the drag is long enough to act, since drop asks for more than 100.
    for (const Case& c : {Case{35, true, ""}, Case{-35, true, ""}, Case{0, false, ""}, Case{36, true, "CHỌN DỰ ÁN"},
                          Case{36, false, "CHỌN THƯ MỤC ↓"}, Case{-36, true, "ĐỂ SAU"}, Case{-36, false, "ĐỂ SAU"},
                          Case{35.5, false, "CHỌN THƯ MỤC ↓"}}) {
        EXPECT_EQ(SortingRules::swipeHint(c.width, c.suggestion), QString::fromUtf8(c.hint))
            << c.width << (c.suggestion ? " with a suggestion" : "");
    }
}

TEST(SortingRules, CardTurnsByAThirtiethOfTheDragUnlessMotionIsReduced) {
    // The turn keeps the sign of the drag, so the card leans the way it is pulled: 60 / 30 = 2 and
    // -90 / 30 = -3.
    EXPECT_DOUBLE_EQ(SortingRules::cardTurn(60, false), 2);
    EXPECT_DOUBLE_EQ(SortingRules::cardTurn(-90, false), -3);
    EXPECT_DOUBLE_EQ(SortingRules::cardTurn(60, true), 0);
}
