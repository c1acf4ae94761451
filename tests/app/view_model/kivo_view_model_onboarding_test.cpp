/*
 * Covers the entry points that take and give plain texts and records: choosing a folder, the grant
 * list, the personal choices and the end of onboarding. State is put in with apply() or by
 * answering a scripted engine call, and the tests then read the view model or the arguments of the
 * call it sent. Refused input must send no call at all, so several tests look at the script as
 * well as at the result.
 */
#include "view_model_harness.h"

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

// What the first-run sheet reaches of the view model: the folder panel by role text, the personal
// choices as a record, and finishing.

TEST_F(ViewModelTest, ChooseFolderForReadsTheRoleAndTheGrantToReplace) {
    const FilePath folder = temp / QStringLiteral("Projects");
    makeFolder(folder);
    int shown = 0;
    // Stands in for the system's folder dialog and counts how often it is shown, so that a refused
    // request can be told from one that was cancelled.
    panel = [&](const FolderPanel&) {
        ++shown;
        return std::optional(folder);
    };
    auto viewModel = started();

    // No role, or an id that is none: no panel.
    viewModel->chooseFolderFor(QStringLiteral("home"), QString());
    // The role is valid here and the id is not. The request is dropped instead of being taken as a
    // new grant, which would leave the folder to be replaced in place.
    viewModel->chooseFolderFor(QStringLiteral("watch"), QStringLiteral("not an id"));
    EXPECT_EQ(shown, 0);

    // An empty id text means a new grant, unlike the unreadable one above.
    viewModel->chooseFolderFor(QStringLiteral("projectHome"), QString());
    ASSERT_EQ(script->methods(), QStringList{"addGrant"});
    EXPECT_EQ(script->arguments<FolderGrant>(0).role, FolderGrant::Role::projectHome);
    // Finished before the next request, so that call 1 below does not depend on how overlapping
    // requests are treated.
    script->answer(0, Snapshot{});

    const Uuid replaced = newUuid();
    viewModel->chooseFolderFor(QStringLiteral("watch"), uuidText(replaced));
    ASSERT_EQ(script->calls.size(), 2u);
    EXPECT_EQ(script->arguments<FolderGrant>(1).role, FolderGrant::Role::watch);
    // Replacing a folder keeps the grant's id: the new grant is sent under the id that was passed
    // in as text.
    EXPECT_EQ(script->arguments<FolderGrant>(1).id, replaced);
}

TEST_F(ViewModelTest, TheGrantListAndTheFirstIssueFollowTheSnapshot) {
    auto viewModel = started();
    EXPECT_FALSE(viewModel->hasSnapshot()) << "a running engine has not answered yet";
    Snapshot snapshot;
    // No names are given; the list takes them from the paths, so "/home/me/Work" is shown as
    // "Work". Roles come out as the same texts that chooseFolderFor() reads.
    snapshot.state.grants = {
        FolderGrant{newUuid(), {}, QStringLiteral("/home/me/Work"), FolderGrant::Role::projectHome},
        FolderGrant{newUuid(), {}, QStringLiteral("/home/me/Downloads"), FolderGrant::Role::watch},
    };
    snapshot.issues = {QStringLiteral("Folder unavailable: /a"), QStringLiteral("Folder unavailable: /b")};
    viewModel->apply(snapshot);
    EXPECT_TRUE(viewModel->hasSnapshot());
    ASSERT_EQ(viewModel->grantList()->count(), 2);
    EXPECT_EQ(viewModel->grantList()->get(0)["name"], QStringLiteral("Work"));
    EXPECT_EQ(viewModel->grantList()->get(1)["role"], QStringLiteral("watch"));
    EXPECT_EQ(viewModel->firstIssue(), QStringLiteral("Folder unavailable: /a"));

    // A snapshot replaces the earlier one and is not merged into it: the two grants and the issue
    // go away because the new one has none.
    viewModel->apply(Snapshot{});
    EXPECT_EQ(viewModel->grantList()->count(), 0);
    EXPECT_EQ(viewModel->firstIssue(), QString());
}

TEST_F(ViewModelTest, PersonalChoicesComeAsARecordOfTexts) {
    auto viewModel = started();
    Snapshot snapshot;
    // The preset alone is set. The detail "Bai" expected below is therefore supplied by the
    // preset, not by a saved naming detail.
    snapshot.state.settings.usagePreset = UsagePreset::study;
    viewModel->apply(snapshot);
    EXPECT_EQ(viewModel->personalChoices().toMap(),
              (QVariantMap{{"displayName", QString()}, {"preset", QStringLiteral("study")}, {"detail", "Bai"}}));

    // Without a preset there is no detail to suggest either, but all three keys stay in the
    // record.
    viewModel->apply(Snapshot{});
    EXPECT_EQ(viewModel->personalChoices().toMap(),
              (QVariantMap{{"displayName", QString()}, {"preset", QString()}, {"detail", QString()}}));
}

TEST_F(ViewModelTest, FinishingOnboardingSavesTheSettingsOrReportsTheRefusal) {
    auto viewModel = started();
    Snapshot snapshot;
    // Set to false so that the check on the sent settings below can show that finishing starts
    // from the current settings and leaves this one as it was.
    snapshot.state.settings.dryRun = false;
    viewModel->apply(snapshot);

    // The detail starts with a hyphen and is refused. That happens before the engine is asked:
    // false is returned, the error is set and no call is recorded.
    EXPECT_FALSE(
        viewModel->finishOnboarding(QStringLiteral("Lan"), QStringLiteral("design"), QStringLiteral("-x"), true));
    EXPECT_EQ(viewModel->error(), QStringLiteral("Chi tiết tên không hợp lệ. Dùng chữ, số và dấu gạch ngang."));
    EXPECT_TRUE(script->calls.empty());

    EXPECT_TRUE(
        viewModel->finishOnboarding(QStringLiteral(" Lan "), QStringLiteral("design"), QStringLiteral("Post"), true));
    ASSERT_EQ(script->methods(), QStringList{"updateSettings"});
    const Settings& saved = script->arguments<Settings>(0);
    // The spaces around " Lan " are trimmed before the name is sent.
    EXPECT_EQ(saved.displayName, QStringLiteral("Lan"));
    EXPECT_EQ(saved.usagePreset, UsagePreset::design);
    EXPECT_EQ(saved.namingDetail, QStringLiteral("Post"));
    EXPECT_EQ(saved.onboardingCompleted, true);
    EXPECT_FALSE(saved.dryRun);
    script->answer(0, Snapshot{});

    // A text that names no preset is none.
    EXPECT_TRUE(viewModel->finishOnboarding(QString(), QStringLiteral("gaming"), QString(), true));
    // An unknown preset does not refuse the whole form; the settings are sent with no preset.
    EXPECT_EQ(script->arguments<Settings>(1).usagePreset, std::nullopt);
}

TEST_F(ViewModelTest, SavingPersonalChoicesKeepsTheOnboardingAndAnswersARefusal) {
    auto viewModel = started();
    Snapshot snapshot;
    snapshot.state.settings.dryRun = false;
    // Left unset on purpose: finishOnboarding() sets this mark, while saving the choices later
    // must send it on as it found it.
    snapshot.state.settings.onboardingCompleted = std::nullopt;
    snapshot.state.settings.namingDetail = QStringLiteral("Old");
    viewModel->apply(snapshot);

    // The dot is refused. Unlike finishOnboarding(), the refusal is the return value and error()
    // stays empty; an empty text means the choices were accepted.
    EXPECT_EQ(viewModel->savePersonalChoices(QStringLiteral("Lan"), QStringLiteral("design"), QStringLiteral("a.b")),
              QStringLiteral("Chi tiết tên không hợp lệ. Dùng chữ, số và dấu gạch ngang."));
    EXPECT_EQ(viewModel->error(), std::nullopt) << "the settings show the refusal themselves";
    EXPECT_TRUE(script->calls.empty());

    EXPECT_EQ(viewModel->savePersonalChoices(QStringLiteral("  Lan   Anh "), QStringLiteral("gaming"),
                                             QStringLiteral(" Post-2 ")),
              QString());
    ASSERT_EQ(script->methods(), QStringList{"updateSettings"});
    const Settings& saved = script->arguments<Settings>(0);
    // The ends are trimmed and the run of three spaces inside is reduced to one, so "  Lan   Anh "
    // becomes "Lan Anh".
    EXPECT_EQ(saved.displayName, QStringLiteral("Lan Anh"));
    EXPECT_EQ(saved.usagePreset, std::nullopt) << "a text that names no preset is none";
    // A hyphen inside the detail is accepted, while "-x" with one at the start is refused above.
    // The new text takes the place of "Old".
    EXPECT_EQ(saved.namingDetail, QStringLiteral("Post-2"));
    EXPECT_EQ(saved.onboardingCompleted, std::nullopt) << "the first-run sheet's mark is not the settings' to set";
    EXPECT_FALSE(saved.dryRun);
}
