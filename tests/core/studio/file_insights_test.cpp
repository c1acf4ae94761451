/*
 * Checks FileInsights on records built in memory: dropping repeated paths, matching dates to
 * periods, filtering the timeline, and grouping into sessions, version families and forgotten
 * files. Where a result depends on the current moment, the test passes that moment in, so the day
 * of the run does not matter. Period and timeline tests also pass a zone, while session tests
 * build their times in the machine's zone because the titles are written in it. Results are
 * compared in order, either as whole records or reduced to their paths, so a wrong sort fails just
 * as a wrong member does.
 */
#include "core/studio/file_insights.h"

#include <QDateTime>
#include <QTimeZone>

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// The parent is derived from the path, so a test chooses a record's folder through the path alone.
// The inode is the same by default; a test that needs two distinct files at one path passes its
// own.
FileRecord record(const QString& path, std::uint64_t size, Instant modified = Instant{0}, std::uint64_t inode = 2) {
    const FilePath url = FilePath::absolute(path);
    return FileRecord{url, url.parent(), FileIdentity{1, inode, size, modified}, std::nullopt, std::nullopt};
}

// Only path and time vary here, so a difference in grouping or order can come from nothing else.
FileRecord modifiedAt(const QString& path, Instant modified) {
    return record(path, 1, modified);
}

// The zone turns the wall-clock time into seconds since the epoch, so days with a clock change
// keep their true length. In Berlin, midnight on 31 March 2024 and midnight on 1 April are 82,800
// s apart, not 86,400.
Instant at(const QDate& date, const QTime& time, const QTimeZone& zone) {
    return Instant::fromUnixSeconds(static_cast<double>(QDateTime(date, time, zone).toSecsSinceEpoch()));
}

// A wall-clock time of the machine's own zone, the zone session titles are written in.
Instant localTime(int hour, int minute, int second = 0) {
    // Without a zone argument QDateTime takes the machine's local time. The fixed date puts every
    // result in 2024, which the session title check relies on.
    return Instant::fromUnixSeconds(
        static_cast<double>(QDateTime(QDate(2024, 5, 6), QTime(hour, minute, second)).toSecsSinceEpoch()));
}

// The ids are compared with the path strings the records were made from, including decomposed
// spellings, so an id that came back normalized would fail.
std::vector<QString> ids(const std::vector<FileRecord>& records) {
    std::vector<QString> result;
    for (const FileRecord& file : records) result.push_back(file.id());
    return result;
}

// A version family as paths, printed readably when a case fails.
struct Family {
    // The id is the folder path, a bar and the folded base name, as in "/w|report". Equality
    // compares the files as a sequence, so their order counts.
    QString id;
    QString title;
    std::vector<QString> files;
    bool operator==(const Family&) const = default;
};

// GoogleTest finds this function by argument-dependent lookup, so it has to stay in the same
// namespace as Family.
void PrintTo(const Family& family, std::ostream* out) {
    *out << family.id.toStdString() << " \"" << family.title.toStdString() << "\" (";
    for (const QString& path : family.files) *out << " " << path.toStdString();
    *out << " )";
}

} // namespace

TEST(FileInsights, UniqueKeepsTheFirstRecordOfEachPathInOrder) {
    EXPECT_TRUE(FileInsights::unique({}).empty());
    // The sizes differ so that the comparison shows which record survived: index 2 repeats the
    // path of index 0, index 3 that of index 1, which leaves 0, 1 and 4.
    const std::vector<FileRecord> records{record("/w/b.png", 1), record("/w/a.png", 2), record("/w/b.png", 3),
                                          record("/w/a.png", 4), record("/w/c.png", 5)};
    EXPECT_EQ(FileInsights::unique(records), (std::vector<FileRecord>{records[0], records[1], records[4]}));
}

TEST(FileInsights, PeriodsAreCalendarDaysOfTheZone) {
    const QTimeZone berlin("Europe/Berlin");
    // Stops here when the system has no data for the zone; otherwise each case below would fail
    // for a reason unrelated to periods.
    ASSERT_TRUE(berlin.isValid());
    const auto berlinTime = [&](int month, int day, int hour, int minute) {
        return at(QDate(2024, month, day), QTime(hour, minute), berlin);
    };
    // The clocks went forward on 31 March 2024 (a day of 23 hours) and back on 27 October (25 hours).
    const Instant spring = berlinTime(4, 1, 10, 0);
    // Yesterday, seen from here, is 27 October, the day of 25 hours.
    const Instant autumn = berlinTime(10, 28, 10, 0);
    struct Case {
        const char* name;
        TimelinePeriod period;
        Instant now;
        Instant date;
        bool expected;
    };
    // The dates sit where fixed-length arithmetic goes wrong. Going back 24 hours from midnight on
    // 1 April lands at 23:00 on 30 March, which would wrongly take 23:30. Going back 24 hours from
    // midnight on 28 October lands at 01:00 summer time on the 27th, which would miss that day's
    // midnight. Going back 604,800 s from 10:00 on 1 April gives 09:00 on 25 March, which would
    // wrongly take 09:30.
    const Case cases[] = {
        {"today takes now", TimelinePeriod::today, spring, spring, true},
        {"today refuses one second after now", TimelinePeriod::today, spring, spring + 1, false},
        {"today takes midnight", TimelinePeriod::today, spring, berlinTime(4, 1, 0, 0), true},
        {"all takes a future date", TimelinePeriod::all, spring, spring + 400 * 86'400.0, true},
        {"yesterday refuses the start of today", TimelinePeriod::yesterday, spring, berlinTime(4, 1, 0, 0), false},
        {"yesterday takes its midnight", TimelinePeriod::yesterday, spring, berlinTime(3, 31, 0, 0), true},
        {"yesterday of 23 hours refuses the evening before", TimelinePeriod::yesterday, spring,
         berlinTime(3, 30, 23, 30), false},
        {"yesterday of 25 hours takes its midnight", TimelinePeriod::yesterday, autumn, berlinTime(10, 27, 0, 0), true},
        {"yesterday of 25 hours refuses the evening before", TimelinePeriod::yesterday, autumn,
         berlinTime(10, 26, 23, 59), false},
        {"week refuses the hour a 604,800 s week would take", TimelinePeriod::week, spring, berlinTime(3, 25, 9, 30),
         false},
        {"week takes the same wall-clock time seven days back", TimelinePeriod::week, spring, berlinTime(3, 25, 10, 0),
         true},
        {"week is measured from now, not from midnight", TimelinePeriod::week, spring, berlinTime(3, 25, 9, 59), false},
        {"week takes now", TimelinePeriod::week, spring, spring, true},
        {"week refuses one second after now", TimelinePeriod::week, spring, spring + 1, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(FileInsights::isInPeriod(c.date, c.period, c.now, berlin), c.expected) << c.name;
        // periodTest fixes period, now and zone once and returns a predicate for many dates. It
        // has to agree with the direct call on each case.
        EXPECT_EQ(FileInsights::periodTest(c.period, c.now, berlin)(c.date), c.expected) << c.name << " (one test)";
    }
}

TEST(FileInsights, TimelineFiltersByPeriodSizeAndFoldedNameNewestFirst) {
    const QTimeZone utc = QTimeZone::utc();
    const Instant now = at(QDate(2024, 5, 6), QTime(12, 0), utc);
    // Form D splits each accented letter into a base letter and combining marks. The name looks
    // the same but is a different string, and the timeline is expected to list both spellings as
    // separate files.
    const QString decomposed = QStringLiteral("/w/Báo cáo.docx").normalized(QString::NormalizationForm_D);
    // The repeated scan.pdf is the newest and large enough for a minimum of 100 bytes, yet the
    // first record decides: the file sorts at 60 s ago and counts as 0 bytes. Repeats must
    // therefore be dropped before filtering and sorting. old.png lies exactly 24 hours back, which
    // is yesterday in UTC.
    const std::vector<FileRecord> files{
        record("/w/Báo cáo.docx", 10, now - 60),
        record(decomposed, 10, now - 30),
        record("/w/scan.pdf", 0, now - 60),
        record("/w/pdf notes.txt", 100, now - 10),
        record("/w/Bìa.png", 99, now - 20),
        record("/w/scan.pdf", 500, now - 5), // a second record of a listed path
        record("/w/old.png", 100, now - 86'400),
    };
    struct Case {
        const char* name;
        TimelinePeriod period;
        QString search;
        std::uint64_t minimumBytes;
        std::vector<QString> expected;
    };
    // Searches match a substring of the folded file name. ".pdf" misses "pdf notes.txt" because no
    // dot stands before those letters, and "cao " misses "Báo cáo.docx" because a dot, not a
    // space, follows the word. At a minimum of 100 bytes, Bìa.png with 99 drops out.
    const Case cases[] = {
        {"empty search keeps every name, newest first, equal dates in input order",
         TimelinePeriod::all,
         "",
         0,
         {"/w/pdf notes.txt", "/w/Bìa.png", decomposed, "/w/Báo cáo.docx", "/w/scan.pdf", "/w/old.png"}},
        {"the period comes first",
         TimelinePeriod::today,
         "",
         0,
         {"/w/pdf notes.txt", "/w/Bìa.png", decomposed, "/w/Báo cáo.docx", "/w/scan.pdf"}},
        {"upper case without marks finds composed and decomposed names",
         TimelinePeriod::all,
         "BAO",
         0,
         {decomposed, "/w/Báo cáo.docx"}},
        {"the extension alone is found", TimelinePeriod::all, ".pdf", 0, {"/w/scan.pdf"}},
        {"the search is not trimmed", TimelinePeriod::all, "cao ", 0, {}},
        {"a leading space is part of the search", TimelinePeriod::all, " cao", 0, {decomposed, "/w/Báo cáo.docx"}},
        {"a file of exactly the minimum stays", TimelinePeriod::all, "", 100, {"/w/pdf notes.txt", "/w/old.png"}},
    };
    // Names folded beforehand give the same answers, and a name missing from them is folded on the spot.
    const FileInsights::FoldedNames allFolded = FileInsights::foldedNames(files);
    // Bìa.png, scan.pdf and old.png get no entry here, so the timeline has to fold those names
    // itself when it searches.
    const FileInsights::FoldedNames someFolded = FileInsights::foldedNames({files[0], files[3]});
    for (const Case& c : cases) {
        // The cast gives the three list elements one pointer type; a bare nullptr would keep the
        // loop's initializer list from being deduced.
        for (const FileInsights::FoldedNames* folded :
             {static_cast<const FileInsights::FoldedNames*>(nullptr), &allFolded, &someFolded}) {
            EXPECT_EQ(ids(FileInsights::timeline(files, c.period, c.search, c.minimumBytes, now, utc, folded)),
                      c.expected)
                << c.name
                << (folded == &allFolded ? " (folded)"
                    : folded             ? " (partly folded)"
                                         : "");
        }
    }
    EXPECT_TRUE(FileInsights::timeline({}, TimelinePeriod::all, "", 0, now, utc).empty());
}

TEST(FileInsights, SessionsAreRunsPerFolderNewestFirst) {
    // The gaps are 600 s and then 601 s. With the default limit the second gap starts a new run;
    // with a limit of 601 all three files form one.
    const FileRecord a1 = modifiedAt("/w/a/1.png", localTime(10, 0));
    const FileRecord a2 = modifiedAt("/w/a/2.png", localTime(10, 10));
    const FileRecord a3 = modifiedAt("/w/a/3.png", localTime(10, 20, 1));
    const std::vector<FileGroup> oneFolder = FileInsights::sessions({a3, a1, a2});
    ASSERT_EQ(oneFolder.size(), 2u);
    // Runs come newest first, but the files inside a run are oldest first, whatever the input
    // order.
    EXPECT_EQ(oneFolder[0].files, (std::vector<FileRecord>{a3}));
    EXPECT_EQ(oneFolder[1].files, (std::vector<FileRecord>{a1, a2})) << "600 s apart is still one run";
    // The id joins the folder path to the fingerprint of the run's oldest file.
    EXPECT_EQ(oneFolder[1].id, "/w/a|" + a1.fingerprint());
    // Only the start time and the year are looked for, so the rest of the title's wording is left
    // open.
    EXPECT_TRUE(oneFolder[1].title.contains("10:00")) << oneFolder[1].title.toStdString();
    EXPECT_TRUE(oneFolder[1].title.contains("2024")) << oneFolder[1].title.toStdString();
    EXPECT_EQ(FileInsights::sessions({a1, a2, a3}, 601).size(), 1u);

    // The same times in a second folder give runs of their own. Equal newest times keep the folder
    // order, which compares composed paths: "é" (even stored decomposed) comes after "f".
    const QString decomposedFolder = QStringLiteral("/w/é").normalized(QString::NormalizationForm_D);
    // Stored decomposed, the folder name begins with a plain "e", which sorts before "f" when raw
    // strings are compared. Composed, it is U+00E9 and sorts after. The expected order below
    // therefore fails if paths are compared as stored.
    const FileRecord e1 = modifiedAt(decomposedFolder + "/1.png", localTime(10, 0));
    const FileRecord e3 = modifiedAt(decomposedFolder + "/3.png", localTime(10, 20, 1));
    const FileRecord f1 = modifiedAt("/w/f/1.png", localTime(10, 0));
    const FileRecord f3 = modifiedAt("/w/f/3.png", localTime(10, 20, 1));
    std::vector<std::vector<FileRecord>> runs;
    // e1 is passed twice and must appear once. The two runs of 10:20:01 come before the two of
    // 10:00, and within each pair the folder order decides.
    for (const FileGroup& group : FileInsights::sessions({e1, e3, f1, f3, e1})) runs.push_back(group.files);
    EXPECT_EQ(runs, (std::vector<std::vector<FileRecord>>{{f3}, {e3}, {f1}, {e1}}));

    // Equal times inside a run are ordered by path, and the first of them names the session.
    const FileRecord b = modifiedAt("/w/a/b.png", localTime(9, 0));
    const FileRecord a = modifiedAt("/w/a/a.png", localTime(9, 0));
    const std::vector<FileGroup> tie = FileInsights::sessions({b, a});
    ASSERT_EQ(tie.size(), 1u);
    // The title is copied from the result, so this checks only the id and the order of the files.
    EXPECT_EQ(tie[0], (FileGroup{"/w/a|" + a.fingerprint(), tie[0].title, {a, b}}));

    EXPECT_EQ(FileInsights::sessions({a1}).size(), 1u) << "a lone file is a session";
    EXPECT_TRUE(FileInsights::sessions({}).empty());
}

TEST(FileInsights, VersionsGroupNamesThatDifferOnlyByTrailingMarkers) {
    // The times are plain small second counts, since only their order matters to the grouping.
    const auto file = [](const QString& path, double modified) { return modifiedAt(path, Instant{modified}); };
    const auto families = [](const std::vector<FileRecord>& files) {
        std::vector<Family> result;
        for (const FileGroup& group : FileInsights::versions(files))
            result.push_back({group.id, group.title, ids(group.files)});
        return result;
    };
    struct Case {
        const char* name;
        std::vector<FileRecord> files;
        std::vector<Family> expected;
    };
    // A name loses its extension, its case and marks are folded, and trailing markers are removed;
    // what is left is the key within the folder. "Report v1", "report_v2" and "REPORT final" all
    // leave "report", while "bao-cao copy2" and "Báo cáo" both leave "bao_cao". "final" and
    // "final2" leave nothing and so join no family. A family needs two different paths, which is
    // why logo.ai alone and the repeated "a v1.png" give none. U+00A0 is a no-break space and
    // U+0662 an Arabic-Indic two.
    const Case cases[] = {
        {"case, separators and extension do not matter; newest first",
         {file("/w/Report v1.docx", 1), file("/w/report_v2.docx", 2), file("/w/REPORT final.pdf", 3)},
         {{"/w|report", "report", {"/w/REPORT final.pdf", "/w/report_v2.docx", "/w/Report v1.docx"}}}},
        {"the same names in two folders are two families",
         {file("/a/report v1.doc", 1), file("/b/report v1.doc", 1), file("/b/report v2.doc", 2),
          file("/a/report v2.doc", 2)},
         {{"/a|report", "report", {"/a/report v2.doc", "/a/report v1.doc"}},
          {"/b|report", "report", {"/b/report v2.doc", "/b/report v1.doc"}}}},
        {"names of markers only and single files form none",
         {file("/w/final.psd", 1), file("/w/final2.psd", 2), file("/w/logo.ai", 3)},
         {}},
        {"a trailing v with digits is a marker even inside a word",
         {file("/w/rev2.png", 1), file("/w/re.png", 2)},
         {{"/w|re", "re", {"/w/re.png", "/w/rev2.png"}}}},
        {"families by title, diacritics folded, equal dates in input order",
         {file("/w/logo.ai", 5), file("/w/logo_v2.psd", 5), file("/w/Báo cáo.docx", 1),
          file("/w/bao-cao copy2.docx", 2)},
         {{"/w|bao_cao", "bao_cao", {"/w/bao-cao copy2.docx", "/w/Báo cáo.docx"}},
          {"/w|logo", "logo", {"/w/logo.ai", "/w/logo_v2.psd"}}}},
        {"spaces and digits of any script make markers",
         {file(QString::fromUtf8("/w/poster\u00A0v\u0662.png"), 1), file("/w/poster.png", 2)},
         {{"/w|poster", "poster", {"/w/poster.png", QString::fromUtf8("/w/poster\u00A0v\u0662.png")}}}},
        {"a repeated path counts once", {file("/w/a v1.png", 1), file("/w/a v1.png", 2)}, {}},
        {"no files, no families", {}, {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(families(c.files), c.expected) << c.name;
    }
}

TEST(FileInsights, ForgottenListsEveryOldRecordOldestFirst) {
    const Instant now{1'000'000'000};
    const double fourteenDays = 14 * 86'400.0;
    // The limit is inclusive: a file exactly fourteen days old is listed, and one a second younger
    // is not.
    const FileRecord exactly = modifiedAt("/w/exactly.png", now - fourteenDays);
    const FileRecord younger = modifiedAt("/w/younger.png", now - (fourteenDays - 1));
    const FileRecord older = modifiedAt("/w/older.png", now - fourteenDays - 100);
    // Same path and date as the record before it, but another inode and size. Both must come back,
    // in input order, because this list does not drop repeated paths.
    const FileRecord againOlder = record("/w/older.png", 7, now - fourteenDays - 100, 9);
    const std::vector<FileRecord> files{exactly, younger, older, againOlder};
    EXPECT_EQ(FileInsights::forgotten(files, 14, now), (std::vector<FileRecord>{older, againOlder, exactly}));
    // A limit of zero or fewer days yields nothing, although every file here is older than that.
    EXPECT_TRUE(FileInsights::forgotten(files, 0, now).empty());
    EXPECT_TRUE(FileInsights::forgotten(files, -1, now).empty());
    EXPECT_TRUE(FileInsights::forgotten({}, 14, now).empty());
}
