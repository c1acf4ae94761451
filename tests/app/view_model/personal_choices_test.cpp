/*
 * Checks how PersonalChoices reads a name, a preset and a naming detail out of Settings and writes
 * them back. Loading yields plain values, while apply and finishOnboarding take the old Settings
 * with what was typed and return either new Settings or a refusal text, so the tests unwrap that
 * outcome first. Both writing calls are held to the same name clean-up and detail check, and
 * finishOnboarding also marks onboarding as completed. With false as its last argument it stores
 * the name but leaves the preset and detail as they were.
 */
#include "app/view_model/personal_choices.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

const QString refusal = QStringLiteral("Chi tiết tên không hợp lệ. Dùng chữ, số và dấu gạch ngang.");

Settings stored(std::optional<UsagePreset> preset, std::optional<QString> detail) {
    Settings settings;
    settings.usagePreset = preset;
    settings.namingDetail = std::move(detail);
    return settings;
}

// Records a refusal as a non-fatal failure and returns default Settings, so the test goes on to
// its comparisons instead of ending in the exception std::get throws on the wrong alternative.
Settings settingsOf(const PersonalChoices::Outcome& outcome) {
    if (const auto* refused = std::get_if<QString>(&outcome)) {
        ADD_FAILURE() << "refused: " << refused->toStdString();
        return {};
    }
    return std::get<Settings>(outcome);
}

} // namespace

// The preset is passed through as stored, even when a stored detail outranks it: study with
// "Slide" loads "Slide", while study alone loads its own "Bai".
TEST(PersonalChoices, LoadingTakesTheStoredDetailElseThePresetsElseNone) {
    struct Case {
        const char* name;
        Settings settings;
        QString detail;
    };
    const Case cases[] = {
        {"stored detail", stored(UsagePreset::study, QStringLiteral("Slide")), QStringLiteral("Slide")},
        {"stored detail without a preset", stored(std::nullopt, QStringLiteral("Slide")), QStringLiteral("Slide")},
        {"only a preset", stored(UsagePreset::study, std::nullopt), QStringLiteral("Bai")},
        {"neither", stored(std::nullopt, std::nullopt), QString()},
    };
    for (const Case& c : cases) {
        const PersonalChoices::Choices loaded = PersonalChoices::load(c.settings);
        EXPECT_EQ(loaded.detail, c.detail) << c.name;
        EXPECT_EQ(loaded.preset, c.settings.usagePreset) << c.name;
    }
}

TEST(PersonalChoices, LoadingGivesTheStoredNameOrEmpty) {
    Settings settings;
    EXPECT_EQ(PersonalChoices::load(settings).displayName, QString());
    settings.displayName = QStringLiteral("Minh Anh");
    EXPECT_EQ(PersonalChoices::load(settings).displayName, QStringLiteral("Minh Anh"));
}

TEST(PersonalChoices, NamesAreStoredNormalisedWhetherOrNotTheChoicesApply) {
    // A decomposed Vietnamese letter (e, circumflex, acute) and a joined emoji are one character each.
    const QString decomposed = QString::fromUtf8("e\u0302\u0301");
    const QString technologist = QString::fromUtf8("\U0001F469\u200D\U0001F4BB");
    // Fifty characters as a reader counts them, 1 + 1 + 48, but 56 UTF-16 units, 3 + 5 + 48. The
    // part kept is 1 + 1 + 38 = 40 characters in 46 units, so a cut made by QString length would
    // fail here.
    const QString fifty = decomposed + technologist + QString(48, u'a');
    const QString firstForty = decomposed + technologist + QString(38, u'a');
    const std::pair<QString, std::optional<QString>> cases[] = {
        {QString(), std::nullopt},
        {QStringLiteral("   "), std::nullopt},
        {QStringLiteral("\n\r\n\u2028"), std::nullopt},
        {QStringLiteral("  Minh \t  \n Anh   "), QStringLiteral("Minh Anh")},
        {fifty, firstForty},
    };
    for (const bool apply : {false, true}) {
        for (const auto& [typed, name] : cases) {
            Settings before;
            // An old name is present so that blank input is seen to clear it, not merely to leave
            // an empty field empty.
            before.displayName = QStringLiteral("Tên cũ");
            const Settings after =
                settingsOf(PersonalChoices::finishOnboarding(before, typed, std::nullopt, QString(), apply));
            EXPECT_EQ(after.displayName, name) << typed.toStdString() << (apply ? " applied" : " later");
            EXPECT_EQ(after.onboardingCompleted, true);
        }
    }
}

// The typed detail "-x" would be refused if it were applied. Here it is neither stored nor
// checked, so finishing later still succeeds.
TEST(PersonalChoices, LaterKeepsTheStoredPresetAndDetailAndChangesNothingElse) {
    Settings before = stored(UsagePreset::personal, QStringLiteral("Giay"));
    before.dryRun = false;
    before.onboardingCompleted = false;
    const Settings after = settingsOf(PersonalChoices::finishOnboarding(
        before, QStringLiteral(" Lan "), UsagePreset::design, QStringLiteral("-x"), false));

    Settings expected = before;
    expected.displayName = QStringLiteral("Lan");
    expected.onboardingCompleted = true;
    EXPECT_EQ(after, expected);
}

TEST(PersonalChoices, ApplyingStoresThePresetAndTheTrimmedDetail) {
    // The letter takes three bytes in UTF-8, so 82 of them and one "a" make 82 × 3 + 1 = 247
    // bytes, the longest detail accepted here, though the string is only 83 QString units long.
    const QString threeBytes = QString::fromUtf8("ệ");
    struct Case {
        const char* name;
        std::optional<UsagePreset> preset;
        QString typed;
        std::optional<QString> detail;
    };
    const Case cases[] = {
        {"spaces around", UsagePreset::design, QStringLiteral("  Post-2 "), QStringLiteral("Post-2")},
        {"line breaks around", UsagePreset::design, QStringLiteral("\nPost\r\n"), QStringLiteral("Post")},
        {"an inner space", UsagePreset::study, QStringLiteral(" Bài tập "), QStringLiteral("Bài tập")},
        {"247 bytes", UsagePreset::study, threeBytes.repeated(82) + u'a', threeBytes.repeated(82) + u'a'},
        // Spaces only are no detail: stored as none, never tested.
        {"only spaces", UsagePreset::personal, QStringLiteral("   "), std::nullopt},
        {"empty", std::nullopt, QString(), std::nullopt},
        // A detail loaded without a preset is stored all the same.
        {"no preset", std::nullopt, QStringLiteral("Slide"), QStringLiteral("Slide")},
    };
    for (const Case& c : cases) {
        const Settings before = stored(UsagePreset::personal, QStringLiteral("Old"));
        const Settings after = settingsOf(PersonalChoices::apply(before, QString(), c.preset, c.typed));
        EXPECT_EQ(after.usagePreset, c.preset) << c.name;
        EXPECT_EQ(after.namingDetail, c.detail) << c.name;
    }
}

// The detail is trimmed before it is checked, which is why "  -x" fails like "-x". The length
// counts UTF-8 bytes: 82 × 3 + 2 = 248 is one more than the longest accepted.
TEST(PersonalChoices, ADetailThatCannotEndAFileNameIsRefusedWithOneText) {
    const QString threeBytes = QString::fromUtf8("ệ");
    const std::pair<const char*, QString> cases[] = {
        {"dot", QStringLiteral("Post.1")},
        {"only a dot", QStringLiteral(".")},
        {"slash", QStringLiteral("a/b")},
        {"colon", QStringLiteral("a:b")},
        {"backslash", QStringLiteral("a\\b")},
        {"leading dash", QStringLiteral("-x")},
        {"leading dash after spaces", QStringLiteral("  -x")},
        {"control character", QStringLiteral("a\u0001b")},
        {"248 bytes", threeBytes.repeated(82) + QStringLiteral("ab")},
    };
    Settings before = stored(UsagePreset::study, QStringLiteral("Bai"));
    before.displayName = QStringLiteral("Minh");
    for (const auto& [name, detail] : cases) {
        // Both ways of storing the choices must refuse alike; finishOnboarding checks the detail
        // here because its last argument is true.
        for (const auto& outcome :
             {PersonalChoices::apply(before, QStringLiteral("Lan"), UsagePreset::design, detail),
              PersonalChoices::finishOnboarding(before, QStringLiteral("Lan"), UsagePreset::design, detail, true)}) {
            const QString* refused = std::get_if<QString>(&outcome);
            // Fatal, because the next line dereferences the pointer.
            ASSERT_NE(refused, nullptr) << name;
            EXPECT_EQ(*refused, refusal) << name;
        }
    }
}

TEST(PersonalChoices, FinishingWithTheChoicesIsApplyingThemAndCompleting) {
    const Settings before = stored(std::nullopt, std::nullopt);
    Settings expected =
        settingsOf(PersonalChoices::apply(before, QStringLiteral("Lan"), UsagePreset::design, QStringLiteral("Post")));
    expected.onboardingCompleted = true;
    EXPECT_EQ(settingsOf(PersonalChoices::finishOnboarding(before, QStringLiteral("Lan"), UsagePreset::design,
                                                           QStringLiteral("Post"), true)),
              expected);
}
