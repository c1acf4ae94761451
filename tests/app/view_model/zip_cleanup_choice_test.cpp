/*
 * Checks the pure decisions behind the ZIP clean-up setting: which grants can be offered, which
 * one counts as chosen, and what Settings to save when the switch is flipped. Nothing here touches
 * a disk or an engine; grants, rules and times are built in memory and handed in. The choice made
 * from grants, rule and pick is the kind of value that withRule then takes as its folder, and an
 * empty choice blocks switching on but not switching off.
 */
#include "app/view_model/zip_cleanup_choice.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// Every call draws a new id, so the tests tell grants apart by id even where their paths look
// alike.
FolderGrant watched(const char* path) {
    return FolderGrant{newUuid(), {}, QString::fromUtf8(path), FolderGrant::Role::watch};
}

} // namespace

TEST(ZipCleanupChoice, FoldersAreTheWatchedGrantsInStoredOrder) {
    const FolderGrant inbox = watched("/x/Inbox");
    const FolderGrant home{newUuid(), {}, QStringLiteral("/x/Downloads"), FolderGrant::Role::projectHome};
    const FolderGrant downloads = watched("/x/Downloads");
    // Inbox is stored before Downloads, so a result that put the default folder first would fail
    // here.
    const std::vector<FolderGrant> found = ZipCleanupChoice::folders({inbox, home, downloads});
    ASSERT_EQ(found.size(), 2U);
    EXPECT_EQ(found[0].id, inbox.id);
    EXPECT_EQ(found[1].id, downloads.id);
}

TEST(ZipCleanupChoice, TheChoiceFollowsRuleThenPickThenDownloads) {
    const FolderGrant downloads = watched("/x/Downloads");
    const FolderGrant inbox = watched("/x/Inbox");
    const FolderGrant lower = watched("/x/downloads");
    const FolderGrant slashed = watched("/x/Downloads/");
    // A project home named Downloads is never the default.
    const FolderGrant home{newUuid(), {}, QStringLiteral("/y/Downloads"), FolderGrant::Role::projectHome};
    // This rule matches a grant only in rows that contain inbox.id, while the next one holds a
    // fresh id that no row grants.
    const ZipCleanupRule ruleOverInbox{newUuid(), inbox.id, Instant{5}};
    const ZipCleanupRule ruleOverRemoved{newUuid(), newUuid(), Instant{5}};

    // The first source that is present decides, even when it leads nowhere. With a rule over Inbox
    // and a pick of Downloads the answer is Inbox; with a rule or a pick whose id is not among the
    // watched grants the answer is empty, and Downloads is not used as a fallback.
    const struct {
        const char* name;
        std::vector<FolderGrant> grants;
        std::optional<ZipCleanupRule> rule;
        std::optional<Uuid> selected;
        std::optional<Uuid> expected;
    } cases[] = {
        {"no watched folder", {}, std::nullopt, std::nullopt, std::nullopt},
        {"only a project home named Downloads", {home}, std::nullopt, std::nullopt, std::nullopt},
        {"Downloads and Inbox", {inbox, downloads}, std::nullopt, std::nullopt, downloads.id},
        {"downloads in lower case", {lower}, std::nullopt, std::nullopt, std::nullopt},
        {"a trailing slash", {inbox, slashed}, std::nullopt, std::nullopt, slashed.id},
        {"a pick of Inbox", {downloads, inbox}, std::nullopt, inbox.id, inbox.id},
        {"a pick that is no longer granted", {downloads}, std::nullopt, newUuid(), std::nullopt},
        {"a rule whose grant was removed", {downloads}, ruleOverRemoved, std::nullopt, std::nullopt},
        {"a rule over a different pick", {downloads, inbox}, ruleOverInbox, downloads.id, inbox.id},
        {"a rule whose folder became a project home",
         {downloads, FolderGrant{inbox.id, {}, inbox.displayPath, FolderGrant::Role::projectHome}},
         ruleOverInbox,
         std::nullopt,
         std::nullopt},
    };
    for (const auto& test : cases) {
        EXPECT_EQ(ZipCleanupChoice::choice(test.grants, test.rule, test.selected), test.expected) << test.name;
    }
}

namespace {

// Leaves zipCleanupRule unset, which the later comparisons rely on once they have removed the
// rule.
Settings storedSettings() {
    Settings settings;
    settings.thresholds = Thresholds{85, 60};
    settings.dryRun = false;
    settings.debug = true;
    settings.displayName = QStringLiteral("Lan");
    settings.onboardingCompleted = true;
    return settings;
}

} // namespace

TEST(ZipCleanupChoice, SwitchingOnWithoutAChoiceSavesNothing) {
    EXPECT_EQ(ZipCleanupChoice::withRule(storedSettings(), true, std::nullopt, newUuid(), Instant{9}), std::nullopt);
}

TEST(ZipCleanupChoice, EverySwitchingOnMakesANewRuleAndKeepsTheRest) {
    const Uuid folder = newUuid();
    const Uuid first = newUuid();
    const Uuid second = newUuid();
    const auto once = ZipCleanupChoice::withRule(storedSettings(), true, folder, first, Instant{100});
    ASSERT_TRUE(once.has_value());
    // The input already holds a rule over the same folder, yet the result must carry the second id
    // and time 200 instead of keeping the first rule.
    const auto twice = ZipCleanupChoice::withRule(*once, true, folder, second, Instant{200});
    ASSERT_TRUE(twice.has_value());

    EXPECT_EQ(once->zipCleanupRule, (ZipCleanupRule{first, folder, Instant{100}}));
    EXPECT_EQ(twice->zipCleanupRule, (ZipCleanupRule{second, folder, Instant{200}}));
    EXPECT_NE(once->zipCleanupRule->id, twice->zipCleanupRule->id);
    // Clearing the one field that may differ lets a single comparison cover all the others.
    Settings rest = *twice;
    rest.zipCleanupRule.reset();
    EXPECT_EQ(rest, storedSettings()) << "every other field travels unchanged";
}

TEST(ZipCleanupChoice, SwitchingOffRemovesTheRuleOnly) {
    Settings settings = storedSettings();
    settings.zipCleanupRule = ZipCleanupRule{newUuid(), newUuid(), Instant{1}};
    // Off needs no choice: the rule's folder may be gone already.
    EXPECT_EQ(ZipCleanupChoice::withRule(settings, false, std::nullopt, newUuid(), Instant{2}), storedSettings());
}
