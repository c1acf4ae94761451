/*
 * Checks functions that turn AI state, records and files into what a workbench shows: ordered
 * lists, reasons for a blocked cell, status lines and the rows of a card. Helpers build a file
 * version, a record and a state that is ready to send; many tests then spoil one condition of that
 * state and look at the answer. A blocking reason is found first and put into words in a separate
 * step, so the two are tested apart. Several tests also read the row maps by their string keys,
 * which ties the rows to the functions that answer the same question.
 */
#include "app/view_model/ai_workbench_choices.h"
#include "core/ai/ai_notes.h"
#include "core/text/date_text.h"

#include "saigon_time.h"

#include <QDateTime>

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::at;
using kivo::testing::saigon;

namespace {

// The fixed present of these tests. Pauses and usage days are set relative to it in seconds, so
// noon + 60 is a minute later and noon - 86'400 is the day before.
const Instant noon = at(2025, 3, 7, 12, 0);

// The identity is built from the path's hash, the size and the modification date. Two calls that
// differ only in the date therefore stand for one file saved twice, which the tests on sent and
// assigned versions depend on.
FileRecord fileOfSize(const QString& path, std::uint64_t size = 1000, double modified = 100) {
    const FilePath url = FilePath::absolute(path);
    return FileRecord{url, url.parent(), FileIdentity{1, qHash(path), size, Instant{modified}}, std::nullopt,
                      std::nullopt};
}

// Sets the file alone and leaves the rest at its defaults; the tests use the result as an entry in
// the waiting list.
Classification unclassified(const FileRecord& file) {
    Classification classified;
    classified.file = file;
    return classified;
}

// The note stays empty and the date is the same for all records made here, so a test that depends
// on either sets it afterwards.
AIRecord recordOf(const FileRecord& file, AIRecordStatus status, std::optional<AIAdvice> advice = std::nullopt) {
    AIRecord record = AIRecord::make(file, status, std::nullopt, Instant{1});
    record.advice = std::move(advice);
    return record;
}

// Ready to send: both consents, a folder, a key; nothing used today.
AIState readyState() {
    // The daily limit is left at its default, which the quota line further down shows as 10. Tests
    // that use up the day set requestsToday to 10 to reach it exactly, so they depend on that
    // default.
    AIState state;
    state.configuration.enabled = true;
    state.configuration.freeTierConfirmed = true;
    state.configuration.dataUseAcknowledged = true;
    state.configuration.allowedFolders = {QStringLiteral("/home/me/Desktop")};
    return state;
}

QStringList names(const std::vector<FileRecord>& files) {
    QStringList listed;
    for (const FileRecord& file : files) listed.append(file.filename());
    return listed;
}

} // namespace

// The records go in as a, b, c, d and must come out reversed, as d, c, b, a. Sorted by date,
// newest first, they would read c, a, b, d, so the test tells the two orders apart. The dismissed
// a.png drops out unless the second argument asks for it, and then it takes its place by position.
TEST(AIWorkbenchChoices, RecordsAreNewestFirstByArrayOrderAndDismissedOnlyOnRequest) {
    AIState state;
    // Dates deliberately out of order: the array decides.
    for (const auto& [name, status, date] :
         {std::tuple{"a.png", AIRecordStatus::dismissed, 500.0}, std::tuple{"b.png", AIRecordStatus::suggested, 100.0},
          std::tuple{"c.png", AIRecordStatus::failed, 900.0}, std::tuple{"d.png", AIRecordStatus::started, 50.0}}) {
        AIRecord record = recordOf(fileOfSize(QStringLiteral("/d/") + name), status);
        record.date = Instant{date};
        state.records.push_back(record);
    }
    const auto listed = [](const std::vector<AIRecord>& records) {
        QStringList shown;
        for (const AIRecord& record : records) shown.append(record.file.filename());
        return shown;
    };
    EXPECT_EQ(listed(AIWorkbenchChoices::records(state, false)), (QStringList{"d.png", "c.png", "b.png"}));
    EXPECT_EQ(listed(AIWorkbenchChoices::records(state, true)), (QStringList{"d.png", "c.png", "b.png", "a.png"}));

    // With nothing but dismissed records the short list is empty although the state holds two of
    // them.
    AIState allDismissed;
    for (const char* name : {"x.png", "y.png"}) {
        allDismissed.records.push_back(recordOf(fileOfSize(QStringLiteral("/d/") + name), AIRecordStatus::dismissed));
    }
    EXPECT_TRUE(AIWorkbenchChoices::records(allDismissed, false).empty()) << "nothing listed, so the empty text shows";
    EXPECT_EQ(listed(AIWorkbenchChoices::records(allDismissed, true)), (QStringList{"y.png", "x.png"}));
}

// The hints start one past the limits of 20 records and 40 files. At exactly 20 or 40 the list
// still shows everything, so there is nothing to hint at.
TEST(AIWorkbenchChoices, TheLinesUnderTheListsShowOnlyBeyondWhatIsShown) {
    for (const auto& [count, shown] : {std::pair{0, false}, std::pair{20, false}, std::pair{21, true}}) {
        EXPECT_EQ(AIWorkbenchChoices::showsRecordsHint(std::size_t(count)), shown) << count << " records";
    }
    for (const auto& [count, shown] : {std::pair{0, false}, std::pair{40, false}, std::pair{41, true}}) {
        EXPECT_EQ(AIWorkbenchChoices::showsFilesHint(std::size_t(count)), shown) << count << " files";
    }
}

// The first place a path turns up wins. Waiting gives waiting.png and both.png, the inventory adds
// project.png and skips both.png, and the suggestions add suggested.png and skip project.png,
// which leaves four names from six entries.
TEST(AIWorkbenchChoices, FilesAreWaitingThenInventoryThenSuggestionsEachPathOnce) {
    const FileRecord both = fileOfSize(QStringLiteral("/p/both.png"));
    const FileRecord waitingOnly = fileOfSize(QStringLiteral("/p/waiting.png"));
    const FileRecord projectOnly = fileOfSize(QStringLiteral("/p/project.png"));
    const FileRecord suggested = fileOfSize(QStringLiteral("/p/suggested.png"));
    ProjectNameSuggestion suggestion;
    suggestion.file = suggested;
    // This suggestion is for a file that is also in the inventory, so it must not add a second
    // line.
    ProjectNameSuggestion repeated;
    repeated.file = projectOnly;

    const std::vector<FileRecord> files = AIWorkbenchChoices::files(
        {unclassified(waitingOnly), unclassified(both)}, {projectOnly, both}, {suggestion, repeated}, QString());
    EXPECT_EQ(names(files), (QStringList{"waiting.png", "both.png", "project.png", "suggested.png"}))
        << "a file both waiting and in the inventory is listed once, at its waiting place";
}

// Case and marks are folded on both sides, so "ANH" finds "ảnh" and "Ảnh-0" finds it too, while
// "N" finds all three names. The search text keeps its spaces: " " matches the one name with a
// space in it, and " banner" matches nothing because no name has a space before that word.
TEST(AIWorkbenchChoices, SearchFoldsCaseAndMarksAndIsNotTrimmed) {
    const std::vector<FileRecord> inventory{fileOfSize(QStringLiteral("/p/ảnh-01.png")),
                                            fileOfSize(QStringLiteral("/p/Logo final.psd")),
                                            fileOfSize(QStringLiteral("/p/banner.jpg"))};
    const struct {
        QString search;
        QStringList expected;
    } cases[] = {
        {QString(), {"ảnh-01.png", "Logo final.psd", "banner.jpg"}},
        {QStringLiteral("ANH"), {"ảnh-01.png"}},
        {QStringLiteral("Ảnh-0"), {"ảnh-01.png"}},
        {QStringLiteral(" "), {"Logo final.psd"}},
        {QStringLiteral(" banner"), {}},
        {QStringLiteral("N"), {"ảnh-01.png", "Logo final.psd", "banner.jpg"}},
        {QStringLiteral("zzz"), {}},
    };
    for (const auto& [search, expected] : cases) {
        EXPECT_EQ(names(AIWorkbenchChoices::files({}, inventory, {}, search)), expected)
            << "search \"" << search.toStdString() << '"';
    }
}

// A retry is held back by the same conditions, all but the version it retries having been sent: the
// retry takes the failed record's place.
TEST(AIWorkbenchChoices, ACellIsBlockedByEachConditionAloneInOrder) {
    // The file lies in the Desktop folder that readyState allows.
    const FileRecord file = fileOfSize(QStringLiteral("/home/me/Desktop/a.png"));
    AIState used = readyState();
    // The day has to be set along with the count; ten requests without today's date would count as
    // none today, and the limit would not be reached.
    used.usageDay = AIState::day(noon, saigon);
    used.requestsToday = 10;
    AIState paused = readyState();
    paused.pausedUntil = noon + 60;
    AIState unready = readyState();
    unready.configuration.dataUseAcknowledged = false;
    AIState sent = readyState();
    // The record is for this same version of the file, so the cell is blocked, and it has failed,
    // which is the case a retry is for.
    sent.records.push_back(recordOf(file, AIRecordStatus::failed));
    using Block = AIWorkbenchChoices::CellBlock;
    // The first rows spoil one condition each. The last two spoil several to fix the order: a
    // request under way is named before a missing key and a sent version, and a missing key before
    // settings that are not ready. The retry column differs from the expected one in a single row,
    // the sent version; retryBlock is not even handed a file to compare.
    const struct {
        const char* name;
        bool aiBusy;
        bool hasKey;
        AIState state;
        std::optional<Block> expected;
        std::optional<Block> retry;
    } cases[] = {
        {"everything allows it", false, true, readyState(), std::nullopt, std::nullopt},
        {"a request is under way", true, true, readyState(), Block::aiBusy, Block::aiBusy},
        {"no key", false, false, readyState(), Block::noKey, Block::noKey},
        {"today's limit used", false, true, used, Block::limitReached, Block::limitReached},
        {"a pause in force", false, true, paused, Block::paused, Block::paused},
        {"settings not ready", false, true, unready, Block::notReady, Block::notReady},
        {"this version was sent", false, true, sent, Block::alreadySent, std::nullopt},
        {"busy comes first", true, false, sent, Block::aiBusy, Block::aiBusy},
        {"the key before the state", false, false, unready, Block::noKey, Block::noKey},
    };
    for (const auto& check : cases) {
        EXPECT_EQ(AIWorkbenchChoices::cellBlock(file, check.aiBusy, check.hasKey, check.state, noon, saigon),
                  check.expected)
            << check.name;
        EXPECT_EQ(AIWorkbenchChoices::retryBlock(check.aiBusy, check.hasKey, check.state, noon, saigon), check.retry)
            << "retry: " << check.name;
    }
}

// A click on a blocked cell says why, in the user's words, and what lifts it.
TEST(AIWorkbenchChoices, ABlockedCellSaysWhy) {
    AIState paused = readyState();
    paused.pausedUntil = noon + 300;
    AIState used = readyState();
    // No request is counted in this state. The sentence about the used-up day takes its 3 from the
    // limit, not from the count.
    used.configuration.dailyLimit = 3;
    AIState refused = readyState();
    refused.configuration.enabled = false;
    refused.records.push_back(recordOf(fileOfSize(QStringLiteral("/home/me/Desktop/a.png")), AIRecordStatus::failed));
    refused.records.back().note = AINotes::rejected(401);
    // The id ties the switch-off to the refused record; with online AI off and this id set, the
    // sentence names the refusal and its status.
    refused.switchedOffBy = refused.records.back().id;
    AIState off = readyState();
    off.configuration.enabled = false;
    // Copied from the switched-off state, so two things are missing here: the switch and a
    // consent. Turning the switch back on would not be enough, so the text points to the settings
    // as a whole.
    AIState unready = off;
    unready.configuration.dataUseAcknowledged = false;
    using Block = AIWorkbenchChoices::CellBlock;
    // The reason is handed in and not worked out from the state, so a ready state will do for the
    // reasons whose text takes nothing from it. notReady appears three times because its text
    // depends on why the state is not ready: switched off by hand, not fully set up, or refused.
    const struct {
        Block block;
        AIState state;
        QString text;
    } cases[] = {
        {Block::aiBusy, readyState(), "Đang phân tích một ảnh. Hãy chờ lượt này xong."},
        {Block::noKey, readyState(), "Chưa có khóa API. Hãy thêm khóa trong Cài đặt AI."},
        {Block::notReady, off, "AI trực tuyến đang tắt. Bật lại bằng công tắc “Bật AI trực tuyến” trong Cài đặt AI."},
        {Block::notReady, unready, "AI trực tuyến chưa bật hoặc chưa thiết lập xong. Hãy mở Cài đặt AI."},
        {Block::notReady, refused,
         "AI trực tuyến đã tắt vì Gemini từ chối khóa API (HTTP 401). Hãy kiểm tra hoặc thay khóa rồi bật lại AI "
         "trực tuyến."},
        {Block::paused, paused, "Đang tạm dừng gửi đến " + DateText::medium(noon + 300, saigon) + ". Hãy thử lại sau."},
        {Block::limitReached, used, "Đã dùng hết 3 lượt hôm nay. Ngày mai có thể gửi tiếp."},
        {Block::alreadySent, readyState(),
         "Bản lưu này của tệp đã được gửi một lần. Sửa và lưu lại tệp để gửi bản mới."},
    };
    for (const auto& check : cases) {
        EXPECT_EQ(AIWorkbenchChoices::blockText(check.block, check.state, noon, saigon), check.text)
            << check.text.toStdString();
    }
    // The row takes the finished sentence: text that is not empty disables the cell and is passed
    // on as it is, while the tile test below passes an empty one and finds the cell enabled.
    const QVariantMap row =
        AIWorkbenchChoices::fileRow(fileOfSize(QStringLiteral("/home/me/Desktop/b.png")), QStringLiteral("why"));
    EXPECT_FALSE(row.value(QStringLiteral("cellEnabled")).toBool());
    EXPECT_EQ(row.value(QStringLiteral("blockText")).toString(), QStringLiteral("why"));
}

// What counts as sent is the version, not how the request ended: a failed or dismissed record
// blocks the cell just as a suggested one does. Both versions share path and size and differ in
// the date alone, 100 against 200, and that is enough to free the cell.
TEST(AIWorkbenchChoices, ASentVersionStaysBlockedWhateverItsRecordUntilTheFileChanges) {
    const FileRecord saved = fileOfSize(QStringLiteral("/home/me/Desktop/a.png"), 1000, 100);
    const FileRecord savedAgain = fileOfSize(QStringLiteral("/home/me/Desktop/a.png"), 1000, 200);
    for (const AIRecordStatus status :
         {AIRecordStatus::started, AIRecordStatus::suggested, AIRecordStatus::failed, AIRecordStatus::dismissed}) {
        AIState state = readyState();
        state.records.push_back(recordOf(saved, status));
        EXPECT_EQ(AIWorkbenchChoices::cellBlock(saved, false, true, state, noon, saigon),
                  AIWorkbenchChoices::CellBlock::alreadySent)
            << json::rawValue(status).toStdString();
        EXPECT_EQ(AIWorkbenchChoices::cellBlock(savedAgain, false, true, state, noon, saigon), std::nullopt)
            << "a new modification date is a new version: " << json::rawValue(status).toStdString();
    }
}

TEST(AIWorkbenchChoices, TheTileNeedsAPreviewableFileWhileAttachingDoesNot) {
    const struct {
        QString name;
        std::uint64_t size;
        bool tile;
    } cases[] = {
        {QStringLiteral("a.psd"), 2'147'483'648, true}, {QStringLiteral("a.psd"), 2'147'483'649, false},
        {QStringLiteral("a.png"), 52'428'800, true},    {QStringLiteral("a.png"), 52'428'801, false},
        {QStringLiteral("teaser.mov"), 1000, false},
    };
    for (const auto& [name, size, tile] : cases) {
        const FileRecord file = fileOfSize(QStringLiteral("/home/me/Desktop/") + name, size);
        EXPECT_EQ(AIWorkbenchChoices::tileEnabled(file), tile) << name.toStdString() << " of " << size;
        const QVariantMap row = AIWorkbenchChoices::fileRow(file, QString());
        EXPECT_EQ(row.value(QStringLiteral("tileEnabled")).toBool(), tile) << name.toStdString();
        // The explanation is empty exactly when the tile is enabled, which is why the same flag
        // serves as the expected value.
        EXPECT_EQ(row.value(QStringLiteral("tileText")).toString().isEmpty(), tile)
            << "a dimmed tile says why: " << name.toStdString();
        EXPECT_TRUE(row.value(QStringLiteral("cellEnabled")).toBool())
            << "the cell, and with it the attach button, stays enabled: " << name.toStdString();
    }
}

TEST(AIWorkbenchChoices, StatusLines) {
    AIState state = readyState();
    EXPECT_EQ(AIWorkbenchChoices::quotaLine(state, noon, saigon), QStringLiteral("0 / 10 hôm nay"));
    // Yesterday's day with a count of 7 must still read 0. Setting today's day below, with the
    // count left alone, makes the 7 appear.
    state.usageDay = AIState::day(noon - 86'400, saigon);
    state.requestsToday = 7;
    EXPECT_EQ(AIWorkbenchChoices::quotaLine(state, noon, saigon), QStringLiteral("0 / 10 hôm nay"))
        << "another day's count is not carried over";
    state.usageDay = AIState::day(noon, saigon);
    state.configuration.dailyLimit = 50;
    EXPECT_EQ(AIWorkbenchChoices::quotaLine(state, noon, saigon), QStringLiteral("7 / 50 hôm nay"));

    // The line needs an end strictly after now, so a pause that ends at this very second already
    // counts as over, the same boundary that canSend keeps.
    AIState paused = readyState();
    EXPECT_EQ(AIWorkbenchChoices::pauseLine(paused, noon, saigon), std::nullopt);
    paused.pausedUntil = noon - 1;
    EXPECT_EQ(AIWorkbenchChoices::pauseLine(paused, noon, saigon), std::nullopt) << "a pause that has ended";
    paused.pausedUntil = noon;
    EXPECT_EQ(AIWorkbenchChoices::pauseLine(paused, noon, saigon), std::nullopt) << "a pause ending now";
    paused.pausedUntil = at(2025, 3, 8, 0, 0);
    EXPECT_EQ(AIWorkbenchChoices::pauseLine(paused, noon, saigon),
              QStringLiteral("Tạm dừng gửi đến 8 thg 3 2025, 00:00"));
}

// The line under the intro asks for the set-up only where some is missing: switched off by the user
// with everything else set up, it says that online AI is off and where to turn it on.
TEST(AIWorkbenchChoices, TheSetUpHintSaysWhatKeepsRequestsBack) {
    const QString setUp = QStringLiteral("Thiết lập khóa miễn phí và thư mục gửi ảnh trong Cài đặt.");
    const QString off =
        QStringLiteral("AI trực tuyến đang tắt. Bật lại bằng công tắc “Bật AI trực tuyến” trong Cài đặt AI.");
    // Base for most of the states below, which take away one more thing or add a refusal. Copies
    // are made from it after the switch is off, so the order of these lines matters.
    AIState switchedOff = readyState();
    switchedOff.configuration.enabled = false;
    AIState offWithoutFolder = switchedOff;
    offWithoutFolder.configuration.allowedFolders.clear();
    AIState noFolder = readyState();
    noFolder.configuration.allowedFolders.clear();
    AIState unconfirmed = switchedOff;
    unconfirmed.configuration.freeTierConfirmed = false;
    AIState refused = switchedOff;
    refused.records.push_back(recordOf(fileOfSize(QStringLiteral("/home/me/Desktop/a.png")), AIRecordStatus::failed));
    refused.records.back().note = AINotes::rejected(403);
    refused.switchedOffBy = refused.records.back().id;
    const QString refusal = QStringLiteral("AI trực tuyến đã tắt vì Gemini từ chối khóa API (HTTP 403). Hãy kiểm tra "
                                           "hoặc thay khóa rồi bật lại AI trực tuyến.");
    // The refusal is told first, even when the key is missing too. Next comes anything missing
    // from the set-up, and the sentence about the switch appears only when turning it on is all
    // that is left to do. So a state that is off and has no key asks for the set-up, since the
    // switch alone would not let a request out.
    const struct {
        const char* name;
        AIState state;
        bool hasKey;
        std::optional<QString> hint;
    } cases[] = {
        {"ready", readyState(), true, std::nullopt},
        {"no key", readyState(), false, setUp},
        {"no folder to send from", noFolder, true, setUp},
        {"switched off by the user, all else set up", switchedOff, true, off},
        {"switched off without a key", switchedOff, false, setUp},
        {"switched off without a folder", offWithoutFolder, true, setUp},
        {"switched off before the free plan was confirmed", unconfirmed, true, setUp},
        {"switched off by the provider's refusal", refused, true, refusal},
        {"the refusal, whatever else is missing", refused, false, refusal},
    };
    for (const auto& check : cases) {
        EXPECT_EQ(AIWorkbenchChoices::setupHint(check.state, check.hasKey), check.hint) << check.name;
    }
    EXPECT_EQ(AIWorkbenchChoices::blockText(AIWorkbenchChoices::CellBlock::notReady, switchedOff, noon, saigon), off)
        << "a cell says the same";
}

// In these cases the first flag follows whether the record has advice, whatever its status. The
// second is on for a suggested record, and the third for a failed one with or without advice. A
// started record without advice turns on none of them.
TEST(AIWorkbenchChoices, CardRowsFollowTheStatus) {
    const AIAdvice advice{std::nullopt, Category::working, QStringLiteral("x.psd"), QStringLiteral("r"),
                          AIConfidence::low};
    using Rows = AIWorkbenchChoices::CardRows;
    const struct {
        AIRecordStatus status;
        bool hasAdvice;
        Rows expected;
    } cases[] = {
        {AIRecordStatus::started, true, {true, false, false}}, {AIRecordStatus::suggested, true, {true, true, false}},
        {AIRecordStatus::failed, true, {true, false, true}},   {AIRecordStatus::dismissed, true, {true, false, false}},
        {AIRecordStatus::failed, false, {false, false, true}}, {AIRecordStatus::started, false, {false, false, false}},
    };
    for (const auto& [status, hasAdvice, expected] : cases) {
        // The advice is wrapped in an optional so that both branches of the conditional have a
        // common type; a bare AIAdvice has none with nullopt.
        const AIRecord record =
            recordOf(fileOfSize(QStringLiteral("/d/a.psd")), status, hasAdvice ? std::optional(advice) : std::nullopt);
        EXPECT_EQ(AIWorkbenchChoices::cardRows(record), expected)
            << json::rawValue(status).toStdString() << (hasAdvice ? " with advice" : " without advice");
    }
}

// A request the user stopped is told as stopped, not as failed; every other record reads its status.
TEST(AIWorkbenchChoices, TheStatusWordTellsAStoppedRequestFromAFailedOne) {
    // The cancelled note changes the word of a failed record alone: a dismissed record with the
    // same note still reads as dismissed. A time-out or an interruption keeps the word for
    // failure, as does a failed record with no note.
    const struct {
        AIRecordStatus status;
        std::optional<QString> note;
        QString word;
    } cases[] = {
        {AIRecordStatus::started, std::nullopt, QStringLiteral("Đang thực hiện")},
        {AIRecordStatus::suggested, std::nullopt, QStringLiteral("Có gợi ý")},
        {AIRecordStatus::dismissed, std::nullopt, QStringLiteral("Đã bỏ qua")},
        {AIRecordStatus::failed, AINotes::cancelled(), QStringLiteral("Đã hủy")},
        {AIRecordStatus::failed, AINotes::timedOut(), QStringLiteral("Thất bại")},
        {AIRecordStatus::failed, AINotes::interrupted(), QStringLiteral("Thất bại")},
        {AIRecordStatus::failed, std::nullopt, QStringLiteral("Thất bại")},
        {AIRecordStatus::dismissed, AINotes::cancelled(), QStringLiteral("Đã bỏ qua")},
    };
    for (const auto& [status, note, word] : cases) {
        AIRecord record = recordOf(fileOfSize(QStringLiteral("/d/a.png")), status);
        record.note = note;
        EXPECT_EQ(AIWorkbenchChoices::statusText(record), word)
            << note.value_or(QStringLiteral("no note")).toStdString();
        // The projects, the waiting files and the assignments can be empty here because the status
        // word comes from the record itself.
        EXPECT_EQ(AIWorkbenchChoices::recordRow(record, {}, {}, {}).value(QStringLiteral("statusText")).toString(),
                  word);
    }
}

// Without advice the field holds the file's present name, IMG_0042.png; with advice it starts at
// the suggested Lumen-Logo.png.
TEST(AIWorkbenchChoices, TheNameFieldStartsAtTheAdvisedNameElseTheFilesOwn) {
    const FileRecord file = fileOfSize(QStringLiteral("/d/IMG_0042.png"));
    EXPECT_EQ(AIWorkbenchChoices::initialName(recordOf(file, AIRecordStatus::failed)), QStringLiteral("IMG_0042.png"));
    const AIAdvice advice{
        std::nullopt, Category::exportFolder, QStringLiteral("Lumen-Logo.png"), {}, AIConfidence::high};
    EXPECT_EQ(AIWorkbenchChoices::initialName(recordOf(file, AIRecordStatus::suggested, advice)),
              QStringLiteral("Lumen-Logo.png"));
}

// The line and the offer answer different questions. The line looks the advised id up in the list
// of projects and says that the project is unclear when it finds none. The offer asks whether the
// advice names a project at all and whether this very version of the file is still waiting.
TEST(AIWorkbenchChoices, TheProjectLineAndTheProjectChoice) {
    const Project a = Project::make(QStringLiteral("A"), FilePath::absolute(QStringLiteral("/p/A")));
    // This id is not in the list given to projectLine, which is what makes the project a removed
    // one. The line calls it unclear, yet the choice is still offered because the advice does hold
    // an id.
    const Uuid removed = newUuid();
    const FileRecord file = fileOfSize(QStringLiteral("/home/me/Desktop/logo.png"));
    // Same path and size with a later date, so this is another version: finding it among the
    // waiting files does not count for a record of the earlier one.
    const FileRecord changedSince = fileOfSize(QStringLiteral("/home/me/Desktop/logo.png"), 1000, 999);
    const auto adviceFor = [](std::optional<Uuid> project, Category category, AIConfidence confidence) {
        return AIAdvice{project, category, QStringLiteral("logo.png"), QStringLiteral("r"), confidence};
    };
    const struct {
        const char* name;
        AIAdvice advice;
        QList<Classification> waiting;
        QString line;
        bool offered;
    } cases[] = {
        {"a known project, the file waiting",
         adviceFor(a.id, Category::exportFolder, AIConfidence::high),
         {unclassified(file)},
         QStringLiteral("A · Thành phẩm · Cao · độ tin cậy AI"),
         true},
        {"no project",
         adviceFor(std::nullopt, Category::working, AIConfidence::low),
         {unclassified(file)},
         QStringLiteral("Chưa rõ dự án · Đang làm · Thấp · độ tin cậy AI"),
         false},
        {"a removed project, the file waiting",
         adviceFor(removed, Category::assets, AIConfidence::medium),
         {unclassified(file)},
         QStringLiteral("Chưa rõ dự án · Tài nguyên · Vừa · độ tin cậy AI"),
         true},
        {"a known project, the file sorted",
         adviceFor(a.id, Category::reference, AIConfidence::high),
         {},
         QStringLiteral("A · Tham khảo · Cao · độ tin cậy AI"),
         false},
        {"a known project, the file changed since",
         adviceFor(a.id, Category::reference, AIConfidence::high),
         {unclassified(changedSince)},
         QStringLiteral("A · Tham khảo · Cao · độ tin cậy AI"),
         false},
    };
    for (const auto& check : cases) {
        EXPECT_EQ(AIWorkbenchChoices::projectLine(check.advice, {a}), check.line) << check.name;
        const AIRecord record = recordOf(file, AIRecordStatus::suggested, check.advice);
        EXPECT_EQ(AIWorkbenchChoices::offersProjectChoice(record, check.waiting), check.offered) << check.name;
        // The row has to repeat both answers, so a change to either function must carry through to
        // the map.
        const QVariantMap row = AIWorkbenchChoices::recordRow(record, {a}, check.waiting, {});
        EXPECT_EQ(row.value(QStringLiteral("projectLine")).toString(), check.line) << check.name;
        EXPECT_EQ(row.value(QStringLiteral("offersProjectChoice")).toBool(), check.offered) << check.name;
    }
    // The file is waiting here, so the lack of advice is the one thing that withholds the offer.
    EXPECT_FALSE(AIWorkbenchChoices::offersProjectChoice(recordOf(file, AIRecordStatus::failed), {unclassified(file)}))
        << "a record without advice offers no project";
}

// After "Lưu dự án đã chọn" the card says the choice is kept: the same saved version assigned to the
// advised project and category.
TEST(AIWorkbenchChoices, AProjectChoiceIsSavedOnlyForTheSameVersionProjectAndCategory) {
    const Uuid a = newUuid();
    const FileRecord file = fileOfSize(QStringLiteral("/home/me/Desktop/logo.png"));
    const FileRecord changedSince = fileOfSize(QStringLiteral("/home/me/Desktop/logo.png"), 1000, 999);
    const AIAdvice advice{a, Category::exportFolder, QStringLiteral("logo.png"), QStringLiteral("r"),
                          AIConfidence::high};
    // The fingerprint is both the key of the map and a field of the assignment, so an entry
    // belongs to one saved version and not to a path.
    const auto assigned = [](const FileRecord& version, Uuid project, Category category) {
        return std::map<QString, Assignment>{
            {version.fingerprint(), Assignment{version.fingerprint(), project, category}}};
    };
    // The first row matches in all respects and the rows after it break the match in one. Advice
    // without a project does not count as agreeing with whatever was assigned: the project in the
    // map is not compared with a wildcard.
    const struct {
        const char* name;
        std::optional<AIAdvice> advice;
        std::map<QString, Assignment> assignments;
        bool saved;
    } cases[] = {
        {"assigned as advised", advice, assigned(file, a, Category::exportFolder), true},
        {"nothing assigned", advice, {}, false},
        {"another project", advice, assigned(file, newUuid(), Category::exportFolder), false},
        {"another category", advice, assigned(file, a, Category::working), false},
        {"another version of the file", advice, assigned(changedSince, a, Category::exportFolder), false},
        {"advice without a project",
         AIAdvice{std::nullopt, Category::exportFolder, QStringLiteral("logo.png"), QStringLiteral("r"),
                  AIConfidence::high},
         assigned(file, a, Category::exportFolder), false},
        {"no advice", std::nullopt, assigned(file, a, Category::exportFolder), false},
    };
    for (const auto& check : cases) {
        const AIRecord record = recordOf(file, AIRecordStatus::suggested, check.advice);
        EXPECT_EQ(AIWorkbenchChoices::projectSaved(record, check.assignments), check.saved) << check.name;
        // The list of projects is empty here, and the saved flag still comes out true for the
        // matching case, so it rests on ids and not on the project being listed.
        EXPECT_EQ(AIWorkbenchChoices::recordRow(record, {}, {}, check.assignments)
                      .value(QStringLiteral("projectSaved"))
                      .toBool(),
                  check.saved)
            << check.name;
    }
}

// canSend is handed neither a key nor a file, so a missing key and a version already sent are left
// to cellBlock. It weighs a request under way, the day's limit, a pause and the settings.
TEST(AIWorkbenchChoices, TheSendRule) {
    AIState used = readyState();
    used.usageDay = AIState::day(noon, saigon);
    used.requestsToday = 10;
    AIState paused = readyState();
    // One second past noon is enough to hold requests back, while the state below, whose pause
    // ends at noon itself, may send. Together they fix the boundary.
    paused.pausedUntil = noon + 1;
    AIState unready = readyState();
    unready.configuration.enabled = false;
    AIState pauseOver = readyState();
    pauseOver.pausedUntil = noon;
    const struct {
        const char* name;
        bool aiBusy;
        AIState state;
        bool expected;
    } cases[] = {
        {"ready", false, readyState(), true},
        {"a pause that ended", false, pauseOver, true},
        {"a request under way", true, readyState(), false},
        {"the day used up", false, used, false},
        {"a pause in the future", false, paused, false},
        {"settings not ready", false, unready, false},
    };
    for (const auto& check : cases) {
        EXPECT_EQ(AIWorkbenchChoices::canSend(check.aiBusy, check.state, noon, saigon), check.expected) << check.name;
    }
}
