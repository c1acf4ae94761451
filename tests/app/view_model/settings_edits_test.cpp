/*
 * Checks the edits that take a settings value and return a changed copy. A case applies one edit
 * to what stored() gives, makes the same change by hand on another stored() value, and compares
 * the two whole, so a write to a neighbouring field fails the test just as a missed write does.
 */
#include "app/view_model/settings_edits.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// Every field away from its default, so that a change to the wrong one shows.
Settings stored() {
    Settings settings;
    settings.thresholds = Thresholds{85, 60};
    settings.dryRun = false;
    settings.debug = true;
    settings.displayName = QStringLiteral("Lan");
    settings.usagePreset = UsagePreset::design;
    settings.namingDetail = QStringLiteral("Post");
    settings.onboardingCompleted = true;
    // Absence is a state of its own here, apart from true and false; the subjob test needs to
    // start from it.
    settings.groupBySubjob = std::nullopt;
    return settings;
}

} // namespace

TEST(SettingsEdits, ASwitchChangesOnlyItsOwnField) {
    const struct {
        const char* name;
        bool Settings::*field;
    } fields[] = {{"dryRun", &Settings::dryRun}, {"debug", &Settings::debug}};
    for (const auto& field : fields) {
        // stored() already holds one of the two values (dryRun false, debug true), so only trying
        // both proves that the edit writes the field.
        for (const bool on : {true, false}) {
            Settings expected = stored();
            expected.*field.field = on;
            EXPECT_EQ(SettingsEdits::withFlag(stored(), field.field, on), expected) << field.name << " " << on;
        }
    }
}

TEST(SettingsEdits, TheSubjobSwitchStoresAValueNeverAbsence) {
    Settings settings = stored();
    ASSERT_FALSE(settings.groupBySubjob.has_value());

    settings = SettingsEdits::withOptionalFlag(settings, &Settings::groupBySubjob, false);
    EXPECT_EQ(settings.groupBySubjob, std::optional(false));
    settings = SettingsEdits::withOptionalFlag(settings, &Settings::groupBySubjob, true);
    EXPECT_EQ(settings.groupBySubjob, std::optional(true)) << "on again is stored as true, not as absent";

    // Built from a fresh stored(), so it also shows that two edits in a row leave the other fields
    // as they were.
    Settings expected = stored();
    expected.groupBySubjob = true;
    EXPECT_EQ(settings, expected) << "nothing else changed";
}

TEST(SettingsEdits, AThresholdChangesOnlyItsOwnFieldAndIsNotChecked) {
    const struct {
        bool ready;
        std::int64_t value;
        Thresholds expected;
    } cases[] = {
        {true, 95, {95, 60}},
        {false, 70, {85, 70}},
        // Refusing these is the engine's job: the edit hands them on as asked.
        {false, 90, {85, 90}},
        {true, 2, {2, 60}},
    };
    for (const auto& c : cases) {
        Settings expected = stored();
        // The flag picks which of the pair is replaced and the other stays: from {85, 60}, ready
        // with 95 gives {95, 60}. The case {85, 90} leaves the second above the first and still
        // passes through.
        expected.thresholds = c.expected;
        EXPECT_EQ(SettingsEdits::withThreshold(stored(), c.ready, c.value), expected)
            << (c.ready ? "ready " : "probably ") << c.value;
    }
}
