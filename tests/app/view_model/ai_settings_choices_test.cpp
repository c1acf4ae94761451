/*
 * Checks functions that turn a stored AI configuration or state, often with one choice of the
 * user, into a changed copy or something to show. The configuration tests apply a choice to a
 * sample and compare the result with what it should hold, so a side effect on another field shows.
 * The state tests pass in the moment and the time zone, so no outcome hangs on the machine's
 * clock. The folder tests share one rule: a grant's path is standardised into a key, and the
 * stored list is matched against that key as plain text.
 */
#include "app/view_model/ai_settings_choices.h"
#include "core/ai/ai_notes.h"

#include "saigon_time.h"

#include <QDateTime>

#include <cstddef>
#include <optional>
#include <vector>

#include <gtest/gtest.h>

using namespace kivo;
using kivo::testing::at;
using kivo::testing::saigon;

namespace {

// Every field away from its default, so that a change to the wrong one shows.
AIConfiguration storedConfiguration() {
    AIConfiguration configuration;
    configuration.enabled = true;
    configuration.automatic = false;
    configuration.freeTierConfirmed = true;
    configuration.dataUseAcknowledged = false;
    configuration.dailyLimit = 7;
    configuration.allowedFolders = {QStringLiteral("/home/me/A"), QStringLiteral("/home/me/B")};
    return configuration;
}

// A new id is made on each call, so two grants of one path are still different grants. The role
// defaults to watch; the stale-folder test passes projectHome to show that such a folder counts
// too.
FolderGrant grantAt(const QString& path, FolderGrant::Role role = FolderGrant::Role::watch) {
    return FolderGrant{newUuid(), {}, path, role};
}

} // namespace

TEST(AISettingsChoices, ASwitchChangesOnlyItsOwnFieldAndKeepsTheRevision) {
    const AIConfiguration base = storedConfiguration();
    for (const char* name : {"enabled", "automatic", "freeTierConfirmed", "dataUseAcknowledged"}) {
        const auto field = AISettingsChoices::switchField(QString::fromLatin1(name));
        // An unknown name gives an empty optional, and reading through it below would be undefined
        // behaviour. ASSERT leaves the test here, where EXPECT would go on.
        ASSERT_TRUE(field) << name;
        // One of the two values equals the stored one, so that pass must give the configuration
        // back unchanged: `enabled` is stored as true, so on changes nothing and off flips it.
        for (const bool on : {true, false}) {
            AIConfiguration expected = base;
            // This reads as `expected.*(*field)`: the right-hand star unwraps the optional, and
            // `.*` applies the pointer to member it held.
            expected.** field = on;
            const AIConfiguration changed = AISettingsChoices::withSwitch(base, *field, on);
            EXPECT_EQ(changed, expected) << name << " " << on;
        }
    }
    // Names of real fields that are not on/off switches find nothing, so neither the limit nor the
    // revision can be set by way of a switch name.
    EXPECT_FALSE(AISettingsChoices::switchField(QStringLiteral("dailyLimit")));
    EXPECT_FALSE(AISettingsChoices::switchField(QStringLiteral("revision")));

    const AIConfiguration configuration = storedConfiguration();
    const AIConfiguration limited = AISettingsChoices::withDailyLimit(configuration, 51);
    EXPECT_EQ(limited.dailyLimit, 51) << "the engine, not the choice, refuses a limit out of range";
    EXPECT_EQ(limited.revision, configuration.revision);
    EXPECT_EQ(limited.allowedFolders, configuration.allowedFolders);
}

// Turning a folder on gives the list without that key, then the key at the end: {a, b} with a on
// becomes {b, a}. Turning it off takes out all copies of that key alone, so {a, c, b, a, c}
// without a leaves {c, b, c}, with the doubled c untouched.
TEST(AISettingsChoices, TogglingAFolder) {
    const QString a = QStringLiteral("/home/me/A");
    const QString b = QStringLiteral("/home/me/B");
    const QString c = QStringLiteral("/home/me/C");
    const struct {
        const char* name;
        QStringList before;
        QString key;
        bool on;
        QStringList after;
    } cases[] = {
        {"on appends at the end", {a, b}, c, true, {a, b, c}},
        {"on again never duplicates, the key moves to the end", {a, b}, a, true, {b, a}},
        {"off removes every copy and keeps the others' order", {a, c, b, a, c}, a, false, {c, b, c}},
        {"off of a folder not listed changes nothing", {a, b}, c, false, {a, b}},
        {"on into an empty list", {}, a, true, {a}},
    };
    // Inside the loop `c` is the case and hides the folder path `c` declared above.
    for (const auto& c : cases) {
        AIConfiguration configuration = storedConfiguration();
        configuration.allowedFolders = c.before;
        const AIConfiguration changed = AISettingsChoices::withFolder(configuration, c.key, c.on);
        EXPECT_EQ(changed.allowedFolders, c.after) << c.name;
        EXPECT_EQ(changed.revision, configuration.revision) << c.name;
    }
}

// The key drops "." and a trailing slash and lets ".." cancel the folder before it, so
// Work/./Clients/../Inbox becomes Work/Inbox. The row is on when the list holds that key. A
// relative path has no key, so its row stays off even though the very same text is listed.
TEST(AISettingsChoices, AFolderRowUsesTheStandardisedPathAsItsKey) {
    const struct {
        const char* displayPath;
        QStringList allowed;
        std::optional<QString> key;
        bool on;
    } cases[] = {
        {"/home/me/Work/./Clients/../Inbox", {}, QStringLiteral("/home/me/Work/Inbox"), false},
        {"/home/me/Work/./Clients/../Inbox",
         {QStringLiteral("/home/me/Work/Inbox")},
         QStringLiteral("/home/me/Work/Inbox"),
         true},
        {"/home/me/Work/Inbox/", {QStringLiteral("/home/me/Work/Inbox")}, QStringLiteral("/home/me/Work/Inbox"), true},
        // The shown path itself is not what is stored.
        {"/home/me/Work/./Inbox",
         {QStringLiteral("/home/me/Work/./Inbox")},
         QStringLiteral("/home/me/Work/Inbox"),
         false},
        {"relative/folder", {QStringLiteral("relative/folder")}, std::nullopt, false},
    };
    for (const auto& c : cases) {
        AIConfiguration configuration = storedConfiguration();
        configuration.allowedFolders = c.allowed;
        const AISettingsChoices::FolderRow row =
            AISettingsChoices::folderRow(grantAt(QString::fromUtf8(c.displayPath)), configuration);
        // The extra parentheses keep the comma inside the braces from being read as a separator
        // between macro arguments.
        EXPECT_EQ(row, (AISettingsChoices::FolderRow{c.key, c.on})) << c.displayPath;
    }

    // Turned on through its row, such a folder shows on afterwards.
    const FolderGrant grant = grantAt(QStringLiteral("/home/me/Work/./Clients/../Inbox"));
    AIConfiguration configuration = storedConfiguration();
    // The key may be read unchecked because the grant's path is absolute; a relative one would
    // give an empty optional here.
    configuration =
        AISettingsChoices::withFolder(configuration, *AISettingsChoices::folderRow(grant, configuration).key, true);
    // A folder turned on goes to the end of the list, so the last entry is the one just added, in
    // its standardised form.
    EXPECT_EQ(configuration.allowedFolders.last(), QStringLiteral("/home/me/Work/Inbox"));
    EXPECT_TRUE(AISettingsChoices::folderRow(grant, configuration).allowed);
}

// The grants give the keys B, Projects and A, the last from x/../A. Of the six listed paths Gone
// and Old match no key, and x/../A is dropped as well, although it leads to the same folder as A,
// because its text differs from the key.
TEST(AISettingsChoices, StaleFoldersAreDroppedAndCurrentOnesKeptInOrder) {
    const std::vector<FolderGrant> grants{grantAt(QStringLiteral("/home/me/B")),
                                          grantAt(QStringLiteral("/home/me/Projects"), FolderGrant::Role::projectHome),
                                          grantAt(QStringLiteral("/home/me/x/../A"))};
    AIConfiguration configuration = storedConfiguration();
    configuration.allowedFolders = {QStringLiteral("/home/me/Gone"),     QStringLiteral("/home/me/B"),
                                    QStringLiteral("/home/me/Projects"), QStringLiteral("/home/me/Old"),
                                    QStringLiteral("/home/me/A"),        QStringLiteral("/home/me/x/../A")};
    const AIConfiguration cleaned = AISettingsChoices::withoutStaleFolders(configuration, grants);
    EXPECT_EQ(cleaned.allowedFolders, QStringList({QStringLiteral("/home/me/B"), QStringLiteral("/home/me/Projects"),
                                                   QStringLiteral("/home/me/A")}))
        << "a listed path is compared with the grants' keys as it is, never standardised itself";
    // The expected value borrows the cleaned list, which was checked above, so this comparison is
    // about the remaining fields.
    AIConfiguration expected = configuration;
    expected.allowedFolders = cleaned.allowedFolders;
    EXPECT_EQ(cleaned, expected) << "nothing else changes, the revision included";

    // An empty list of grants means that nothing is granted, not that the grants are unknown, so
    // the whole list is cleared.
    EXPECT_TRUE(AISettingsChoices::withoutStaleFolders(configuration, {}).allowedFolders.isEmpty())
        << "no grant left: nothing may stay listed";
}

// The count holds only together with the day it was made on. After midnight requestsToday is still
// 3, yet the answer is 0 because usageDay names 7 March and the moment asked about falls on 8
// March.
TEST(AISettingsChoices, UsageCountsOnlyToday) {
    AIState state;
    state.requestsToday = 3;
    state.usageDay = AIState::day(at(2025, 3, 7, 23, 50), saigon);
    EXPECT_EQ(AISettingsChoices::usedToday(state, at(2025, 3, 7, 23, 59), saigon), 3);
    EXPECT_EQ(AISettingsChoices::usedToday(state, at(2025, 3, 8, 0, 1), saigon), 0)
        << "the first draw after midnight, before any request of the new day";
    // An empty day equals no real day, so the leftover count of 3 is ignored.
    state.usageDay.clear();
    EXPECT_EQ(AISettingsChoices::usedToday(state, at(2025, 3, 7, 12, 0), saigon), 0) << "no request ever";
}

// The end must lie strictly after now: a pause ending at this very moment shows no line. The text
// stops at minutes, so a pause ending one second after 14:05 still reads 14:05, and one ending at
// midnight is dated to the day that begins.
TEST(AISettingsChoices, PauseLineOnlyWhileThePauseLastsBeyondNow) {
    const Instant now = at(2025, 3, 7, 14, 5);
    const struct {
        const char* name;
        std::optional<Instant> pausedUntil;
        std::optional<QString> text;
    } cases[] = {
        {"no pause", std::nullopt, std::nullopt},
        {"ended", Instant{now.seconds - 60}, std::nullopt},
        {"ends right now", now, std::nullopt},
        {"until the next midnight", at(2025, 3, 8, 0, 0), QStringLiteral("Tạm dừng đến 8 thg 3 2025, 00:00")},
        {"a second from now", Instant{now.seconds + 1}, QStringLiteral("Tạm dừng đến 7 thg 3 2025, 14:05")},
    };
    for (const auto& c : cases) {
        AIState state;
        state.pausedUntil = c.pausedUntil;
        EXPECT_EQ(AISettingsChoices::pauseText(state, now, saigon), c.text) << c.name;
    }
}

// Trimming covers Unicode blanks as well as the ASCII ones: the no-break space, the em space and
// the next-line character go too. Blanks within the key stay, and a key made of blanks alone
// becomes empty.
TEST(AISettingsChoices, TheKeyIsTrimmedOfSpacesAndLineBreaks) {
    const struct {
        const char* typed;
        const char* sent;
    } cases[] = {
        {"  key  ", "key"},
        {"key\n", "key"},
        {"\r\nkey\t", "key"},
        {"\tkey", "key"},
        {"k e y", "k e y"}, // inner spaces are the engine's to refuse
        {"\u00a0key\u2003\u0085", "key"},
        {"   ", ""},
        {"", ""},
    };
    for (const auto& c : cases) {
        // The typed text is decoded as UTF-8 because the no-break space takes two bytes there;
        // read as Latin-1 it would become two characters, the first of them no blank.
        EXPECT_EQ(AISettingsChoices::trimmedKey(QString::fromUtf8(c.typed)), QString::fromUtf8(c.sent)) << c.typed;
    }
}

// Online AI that the provider's refusal switched off says so, naming the status of the request that
// was refused, until the settings are saved again; online AI off for any other reason says nothing of a
// refusal.
TEST(AISettingsChoices, TheProvidersRefusalSaysItSwitchedOnlineAIOff) {
    // Records with these notes, oldest first; `switchedOffBy` is the index of the one whose refusal
    // switched online AI off, as the engine keeps it.
    const auto stateAfter = [](std::vector<std::optional<QString>> notes, std::optional<std::size_t> switchedOffBy,
                               bool enabled = false) {
        AIState state;
        state.configuration.enabled = enabled;
        for (std::optional<QString>& note : notes) {
            // The number of records so far names the file, giving 0.png, 1.png and so on, so the
            // records belong to different files.
            const FilePath path = FilePath::absolute(QStringLiteral("/home/me/A/%1.png").arg(state.records.size()));
            state.records.push_back(AIRecord::make(FileRecord{path, path.parent(), {}, std::nullopt, std::nullopt},
                                                   AIRecordStatus::failed, std::move(note), Instant{1}));
        }
        // The state keeps the record's id, not its index. `at` throws if a case names an index
        // beyond its notes.
        if (switchedOffBy) state.switchedOffBy = state.records.at(*switchedOffBy).id;
        return state;
    };
    const QString refused401 = QStringLiteral("AI trực tuyến đã tắt vì Gemini từ chối khóa API (HTTP 401). Hãy kiểm "
                                              "tra hoặc thay khóa rồi bật lại AI trực tuyến.");
    // Clearing the records leaves switchedOffBy set to an id that no record has any more, and then
    // there is no text.
    AIState recordGone = stateAfter({AINotes::rejected(401).recorded}, 0);
    recordGone.records.clear();
    // The refusal is looked up by id, not by position: with 401 followed by a time-out the text
    // still names 401, and with 403 followed by 401 it names the second because the id points
    // there. 401 and 403 share a sentence about the key, while 404 has its own about access to the
    // model. A matching record without a note gives no text, as there is no status to name.
    const struct {
        const char* name;
        AIState state;
        std::optional<QString> text;
    } cases[] = {
        {"a refused key", stateAfter({AINotes::rejected(401).recorded}, 0), refused401},
        {"a forbidden key", stateAfter({AINotes::rejected(403).recorded}, 0),
         "AI trực tuyến đã tắt vì Gemini từ chối khóa API (HTTP 403). Hãy kiểm tra hoặc thay khóa rồi bật lại AI "
         "trực tuyến."},
        {"a missing model", stateAfter({AINotes::rejected(404).recorded}, 0),
         "AI trực tuyến đã tắt vì Gemini không nhận yêu cầu với khóa này (HTTP 404). Hãy kiểm tra khóa và quyền dùng "
         "mô hình rồi bật lại AI trực tuyến."},
        {"an earlier refusal of another status",
         stateAfter({AINotes::rejected(403).recorded, AINotes::rejected(401).recorded}, 1), refused401},
        {"a later record that switched nothing off",
         stateAfter({AINotes::rejected(401).recorded, AINotes::timedOut().recorded}, 0), refused401},
        {"switched on again", stateAfter({AINotes::rejected(401).recorded}, 0, true), std::nullopt},
        {"switched off by the user after an old refusal", stateAfter({AINotes::rejected(401).recorded}, std::nullopt),
         std::nullopt},
        {"the refused record is gone", recordGone, std::nullopt},
        {"a failing service, which switches nothing off", stateAfter({AINotes::rejected(500).recorded}, std::nullopt),
         std::nullopt},
        {"no note", stateAfter({std::nullopt}, 0), std::nullopt},
        {"no record", AIState(), std::nullopt},
    };
    for (const auto& check : cases) {
        EXPECT_EQ(AISettingsChoices::switchedOffText(check.state), check.text) << check.name;
    }
}
