/*
 * Checks the StudioPageRules functions as plain calls: values go in, the result is compared, and
 * no page, view model or engine takes part. Small helpers build file records and journal entries
 * from path strings, so a case spells out only what matters to it. Where one function has many
 * inputs, a table of cases is looped over and the case's name or input is printed on failure. The
 * journal tests pass the clock and the time zone in as arguments, so their results do not depend
 * on the current time.
 */
#include "app/pages/studio/studio_page_rules.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// The records made here share one identity and differ only in their paths, so a test built on them
// can tell files apart by path alone. The parent folder is derived from the path, which the
// grouping cases rely on.
FileRecord listedFile(const QString& path) {
    const FilePath url = FilePath::absolute(path);
    return FileRecord{url, url.parent(), FileIdentity{1, 2, 3, Instant{0}}, std::nullopt, std::nullopt};
}

std::vector<FileRecord> files(const QStringList& paths) {
    std::vector<FileRecord> list;
    for (const QString& path : paths) list.push_back(listedFile(path));
    return list;
}

// A journal entry into `destination`, expected `megabytes` long (none: no expected identity).
JournalEntry entry(const QString& destination, Instant at, std::optional<std::uint64_t> megabytes = 0,
                   OperationStatus status = OperationStatus::completed) {
    JournalEntry journal;
    journal.operation.destination = FilePath::absolute(destination);
    // Shifting by 20 turns megabytes into bytes: 5 becomes 5,242,880. Passing 0 still gives the
    // entry an expected identity, of size zero, which is a different case from passing none.
    if (megabytes) journal.operation.expected = FileIdentity{1, 2, *megabytes << 20, at};
    journal.timestamp = at;
    journal.status = status;
    return journal;
}

// Keeps the order of the entries and reduces each to the last part of its destination, so a case
// can list the rows it expects by file name.
QStringList destinations(const std::vector<JournalEntry>& entries) {
    QStringList list;
    for (const JournalEntry& journal : entries) list.append(journal.operation.destination.name());
    return list;
}

} // namespace

TEST(StudioPageRules, FilterSymbolFollowsPeriodAndSizeOnly) {
    struct Case {
        TimelinePeriod period;
        std::int64_t minimumMB;
        const char* expected;
    };
    // The filled symbol means that a filter is active: a period other than all, or a minimum above
    // zero. A negative minimum such as -5 counts as no minimum and keeps the plain symbol.
    const Case cases[] = {
        {TimelinePeriod::all, 0, "slider.horizontal.3"},
        {TimelinePeriod::all, -5, "slider.horizontal.3"},
        {TimelinePeriod::all, 10, "slider.horizontal.3.circle.fill"},
        {TimelinePeriod::today, 0, "slider.horizontal.3.circle.fill"},
        {TimelinePeriod::week, 1, "slider.horizontal.3.circle.fill"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StudioPageRules::filterSymbol(c.period, c.minimumMB), c.expected)
            << json::rawValue(c.period).toStdString() << " " << c.minimumMB;
    }
}

TEST(StudioPageRules, SelectAllActsOnTheWholeListOnly) {
    const std::vector<FileRecord> list = files({"/p/a.png", "/p/b.png", "/p/c.png"});
    // An id that is not in the list shows that both actions leave foreign selections alone:
    // selecting adds three ids beside it, and deselecting takes away those three and no more.
    const std::set<QString> outside{"/elsewhere/x.png"};

    const std::set<QString> all = StudioPageRules::withAll(outside, list);
    EXPECT_EQ(all, (std::set<QString>{"/elsewhere/x.png", "/p/a.png", "/p/b.png", "/p/c.png"}));
    EXPECT_TRUE(StudioPageRules::allSelected(all, list));
    EXPECT_EQ(StudioPageRules::withoutAll(all, list), outside);

    // A new file in an all-selected list: no longer all selected, and select all adds only it.
    std::vector<FileRecord> grown = list;
    grown.push_back(listedFile("/p/d.png"));
    EXPECT_FALSE(StudioPageRules::allSelected(all, grown));
    std::set<QString> expected = all;
    expected.insert("/p/d.png");
    EXPECT_EQ(StudioPageRules::withAll(all, grown), expected);

    // Needs its own check because a plain "is each file selected" test is true for an empty list,
    // which would show nothing as fully selected.
    EXPECT_FALSE(StudioPageRules::allSelected(all, {})) << "an empty list is never all selected";
}

TEST(StudioPageRules, GroupingNameAndParent) {
    const Project lumen = Project::make("Lumen", FilePath::absolute("/p/Lumen"));
    struct NameCase {
        const char* name;
        std::vector<FileRecord> selection;
        std::optional<Project> project;
        QString expected;
    };
    // A number in the first file's name decides: "Lumen post 7" gives "Post7" although the second
    // file says 9, and the project's own name is left out of the result. Without a selection, or
    // with a name like "cover" that yields nothing, the fallback "post-15" is proposed. A missing
    // project does not prevent detection.
    const NameCase names[] = {
        {"nothing detected", files({"/p/Lumen/cover.png"}), lumen, "post-15"},
        {"no selection", {}, lumen, "post-15"},
        {"the first file's sub-job", files({"/p/Lumen/Lumen post 7.png", "/p/Lumen/post 9.png"}), lumen, "Post7"},
        {"without a project", files({"/in/Summer Sale - post 15.png"}), std::nullopt, "Post15"},
    };
    for (const NameCase& c : names) {
        EXPECT_EQ(StudioPageRules::proposedGroupName(c.selection, c.project), c.expected) << c.name;
    }

    struct TypedCase {
        QString typed;
        std::optional<QString> expected;
    };
    // Whitespace is trimmed from both ends and kept inside, so " Post 2 \n" becomes "Post 2". Text
    // with nothing left after trimming gives no name at all rather than an empty one.
    const TypedCase typed[] = {
        {"   ", std::nullopt}, {"", std::nullopt}, {"\n\t", std::nullopt}, {" Post 2 \n", "Post 2"}, {"a", "a"}};
    for (const TypedCase& c : typed) {
        EXPECT_EQ(StudioPageRules::groupName(c.typed), c.expected) << c.typed.toStdString();
    }

    const std::vector<FileRecord> selection = files({"/p/Lumen/Export/a.png", "/p/Lumen/b.png"});
    // A chosen folder wins over where the files are. Without one, the parent of the first selected
    // file is used, here Export and not Lumen, and with no selection either there is no parent to
    // offer.
    EXPECT_EQ(StudioPageRules::groupParent(FilePath::absolute("/p/Lumen/Print"), selection),
              FilePath::absolute("/p/Lumen/Print"));
    EXPECT_EQ(StudioPageRules::groupParent(std::nullopt, selection), FilePath::absolute("/p/Lumen/Export"));
    EXPECT_EQ(StudioPageRules::groupParent(std::nullopt, {}), std::nullopt);
}

TEST(StudioPageRules, RecentOperationsWalkTheJournalFromItsEnd) {
    const QTimeZone utc = QTimeZone::utc();
    // Noon leaves room on both sides of the day's limits: entries a few minutes older are still
    // today, while one 86,400 seconds older falls on the day before.
    const Instant now =
        Instant::fromUnixSeconds(double(QDateTime(QDate(2024, 5, 6), QTime(12, 0), utc).toSecsSinceEpoch()));
    std::vector<JournalEntry> history;
    // Times rise with the index, from 150 seconds before now for match 0 to 1 second before now
    // for match 149.
    for (int i = 0; i < 150; ++i)
        history.push_back(entry(QStringLiteral("/p/x/match %1.png").arg(i), now - 150 + i, 20));
    // Goes between match 9 and match 10 although its time is older than both. Only its name has
    // marks, so the search for "BAO" has exactly one row to find.
    history.insert(history.begin() + 10, entry("/p/x/Báo cáo.png", now - 200, 20));
    history.push_back(entry("/p/x/no identity.png", now - 1, std::nullopt));
    history.push_back(entry("/p/x/small.png", now - 1, 5));
    // The oldest entry is placed last on purpose. It must come out as the first row when the
    // period is all, which proves that rows follow the position in the journal and not the
    // timestamp.
    history.push_back(entry("/p/x/yesterday.png", now - 86'400, 20));

    struct Case {
        const char* name;
        TimelinePeriod period;
        std::int64_t minimumMB;
        QString search;
        qsizetype count;
        QStringList first;
    };
    // The history holds 154 entries. A 10 MB minimum removes "no identity" and "small" and leaves
    // 152, still cut to 100. Adding the period today also removes "yesterday", so match 149
    // becomes the first row.
    const Case cases[] = {
        {"at most 100, the last one first",
         TimelinePeriod::all,
         0,
         "",
         100,
         {"yesterday.png", "small.png", "no identity.png", "match 149.png"}},
        {"10 MB drops the entries without an expected identity and the small one",
         TimelinePeriod::all,
         10,
         "",
         100,
         {"yesterday.png", "match 149.png"}},
        {"150 matches: the 100 nearest the end", TimelinePeriod::all, 0, "match", 100, {"match 149.png"}},
        {"the search ignores case and marks", TimelinePeriod::all, 0, "BAO", 1, {"Báo cáo.png"}},
        {"the period applies", TimelinePeriod::today, 10, "", 100, {"match 149.png"}},
        {"a search matching nothing", TimelinePeriod::all, 0, "zzz", 0, {}},
    };
    const std::vector<QString> folded = StudioPageRules::foldedDestinations(history);
    for (const Case& c : cases) {
        // Each case runs once with a null pointer and once with the names folded in advance. The
        // prepared names may save work but must not change which rows come out or their order.
        for (const std::vector<QString>* names : {static_cast<const std::vector<QString>*>(nullptr), &folded}) {
            const std::vector<JournalEntry> rows =
                StudioPageRules::recentOperations(history, c.period, c.minimumMB, c.search, now, utc, names);
            EXPECT_EQ(qsizetype(rows.size()), c.count) << c.name;
            EXPECT_EQ(destinations(rows).mid(0, c.first.size()), c.first) << c.name;
        }
    }
    const std::vector<JournalEntry> matches =
        StudioPageRules::recentOperations(history, TimelinePeriod::all, 0, "match", now, utc, &folded);
    // The limit counts matches, not entries looked at: 100 rows starting at match 149 end at match
    // 50.
    EXPECT_EQ(matches.back().operation.destination.name(), "match 50.png");
}

TEST(StudioPageRules, RecentOperationRowText) {
    const QTimeZone saigon("Asia/Ho_Chi_Minh");
    // The zone is looked up by name in the time zone data available to Qt. If it is not found, the
    // test stops here instead of comparing text made with an invalid zone.
    ASSERT_TRUE(saigon.isValid());
    const Instant at =
        Instant::fromUnixSeconds(double(QDateTime(QDate(2024, 5, 6), QTime(14, 5), saigon).toSecsSinceEpoch()));
    struct Case {
        OperationStatus status;
        const char* shown;
    };
    const Case cases[] = {{OperationStatus::planned, "Đã lập kế hoạch"},
                          {OperationStatus::started, "Đang thực hiện"},
                          {OperationStatus::completed, "Hoàn tất"},
                          {OperationStatus::failed, "Thất bại"},
                          {OperationStatus::undone, "Đã hoàn tác"}};
    for (const Case& c : cases) {
        const QString text =
            StudioPageRules::recentOperationText(entry("/p/Lumen/Báo cáo.png", at, 1, c.status), saigon);
        // The time is written in the zone passed in: the instant is 07:05 in UTC and must read
        // 14:05. The status comes from the table, while name and date stay the same in each row.
        EXPECT_EQ(text, QStringLiteral("Báo cáo.png · ") + QString::fromUtf8(c.shown) +
                            QStringLiteral(" · 6 thg 5 2024, 14:05"))
            << text.toStdString();
    }
}

// A file renamed, then moved, is followed to where it is now; a failed move, a folder made and an
// undone rename leave it where it was, and the undo of a rename brings it back.
TEST(StudioPageRules, AFileIsFollowedThroughTheCompletedMovesOfTheJournal) {
    const auto operation = [](const QString& from, const QString& to, OperationStatus status,
                              OperationType type = OperationType::rename) {
        JournalEntry journal = entry(to, Instant{1}, 0, status);
        journal.operation.source = FilePath::absolute(from);
        journal.operation.type = type;
        return journal;
    };
    const JournalEntry renamed = operation("/p/a.png", "/p/LM-Post01.png", OperationStatus::completed);
    const JournalEntry moved =
        operation("/p/LM-Post01.png", "/p/Export/LM-Post01.png", OperationStatus::completed, OperationType::move);
    const JournalEntry failed = operation("/p/a.png", "/p/Export/a.png", OperationStatus::failed, OperationType::move);
    // Its source is the very path being followed and its status is completed, so only the
    // operation type can keep it from counting as a move of the file.
    const JournalEntry folder =
        operation("/p/a.png", "/p/a.png/x", OperationStatus::completed, OperationType::createDirectory);
    const JournalEntry undone = operation("/p/a.png", "/p/LM-Post01.png", OperationStatus::undone);
    const JournalEntry undo =
        operation("/p/LM-Post01.png", "/p/a.png", OperationStatus::completed, OperationType::undo);
    struct Case {
        const char* name;
        std::vector<JournalEntry> history;
        std::optional<QString> now;
    };
    // The journal is read from oldest to newest, and an entry counts only if its source is where
    // the file is at that moment. With the move first, the file is still a.png, so the move is
    // skipped and only the rename applies. Renamed and then undone, the file ends where it began,
    // which is reported as no move rather than as its own path.
    const Case cases[] = {
        {"renamed", {renamed}, "/p/LM-Post01.png"},
        {"renamed, then moved", {renamed, moved}, "/p/Export/LM-Post01.png"},
        {"moved before it was renamed: not this file", {moved, renamed}, "/p/LM-Post01.png"},
        {"a failed move", {failed}, std::nullopt},
        {"a folder made", {folder}, std::nullopt},
        {"an undone rename and its undo", {undone, undo}, std::nullopt},
        {"renamed, then undone", {renamed, undo}, std::nullopt},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(StudioPageRules::movedTo("/p/a.png", c.history), c.now) << c.name;
    }
}

// The folder of a row: said from the chosen project, however deep; outside it, its last two
// components, or the one there is right under the root.
TEST(StudioPageRules, RecentOperationFolderSaysWhereInTheProjectTheFileWent) {
    // The project's name differs from the name of its folder, so the cases show that the label
    // starts with "Lumen Rebrand" and not with "Lumen" when the file is inside the project.
    Project lumen;
    lumen.name = "Lumen Rebrand";
    lumen.destinationFolder = FilePath::absolute("/home/me/Projects/Lumen");
    // The file's own name is dropped before the folder is described. Without a project,
    // ".../Lumen/Export/cover.png" gives "Lumen/Export"; the same two-part form serves a file in
    // Downloads although a project is chosen.
    const struct {
        const char* destination;
        std::optional<Project> project;
        const char* folder;
    } cases[] = {
        {"/home/me/Projects/Lumen/Export/Post15/cover.png", lumen, "Lumen Rebrand/Export/Post15"},
        {"/home/me/Projects/Lumen/cover.png", lumen, "Lumen Rebrand"},
        {"/home/me/Projects/Lumen/Export/cover.png", std::nullopt, "Lumen/Export"},
        {"/home/me/Downloads/cover.png", lumen, "me/Downloads"},
        {"/Export/cover.png", lumen, "Export"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(StudioPageRules::recentOperationFolder(entry(c.destination, Instant{0}), c.project), c.folder)
            << c.destination;
    }
}
