/*
 * Drives the settings feature through the view model against a scripted engine. `panel` plays the
 * folder dialog, while `script` records the calls that reach the engine and lets a test answer
 * them by index. The view model stays busy from a request until its answer, and a busy one opens
 * no panel, so tests that make several requests answer one before making the next. Refused input
 * is checked from both sides: what the user is told, and that no call was recorded.
 */
#include "view_model_harness.h"

#include "core/base/errors.h"

#include <gtest/gtest.h>

#include <cerrno>

using namespace kivo;
using namespace kivo::testing;

// The settings feature: the folder panel and the grants it makes, the first-run sheet's reach (the
// panel by role text, the personal choices as a record, and finishing).

TEST_F(ViewModelTest, AChosenFolderBecomesAGrant) {
    // The folder has to exist on disk: a chosen path that is missing ends in an error instead of a
    // grant.
    const FilePath folder = temp / QStringLiteral("Downloads");
    makeFolder(folder);
    std::vector<FolderPanel> shown;
    panel = [&](const FolderPanel& showing) {
        shown.push_back(showing);
        return std::optional(folder);
    };
    auto viewModel = started();
    // An id that no grant in the state carries yet. It still becomes the new grant's id, but there
    // is no known folder for the panel to open in.
    const Uuid replaced = newUuid();

    viewModel->settings()->chooseFolder(FolderGrant::Role::watch, replaced);
    ASSERT_EQ(script->methods(), QStringList{"addGrant"});
    const FolderGrant& grant = script->arguments<FolderGrant>(0);
    EXPECT_EQ(grant.id, replaced);
    EXPECT_EQ(grant.role, FolderGrant::Role::watch);
    EXPECT_EQ(grant.displayPath, folder.path());
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0].prompt, QStringLiteral("Theo dõi thư mục"));
    EXPECT_EQ(shown[0].openIn, std::nullopt) << "a grant the state does not hold: the home folder";
    Snapshot granted;
    // The answer carries the requested grant, so the state now holds `replaced` together with its
    // folder. The third choice below depends on that.
    granted.state.grants = {grant};
    script->answer(0, granted);
    EXPECT_FALSE(viewModel->busy());

    // No id to replace, so the grant gets a new one.
    viewModel->settings()->chooseFolder(FolderGrant::Role::projectHome, std::nullopt);
    EXPECT_EQ(script->arguments<FolderGrant>(1).role, FolderGrant::Role::projectHome);
    EXPECT_NE(script->arguments<FolderGrant>(1).id, replaced);
    EXPECT_EQ(shown[1].openIn, std::nullopt) << "a new folder: the home folder";
    // This answer again lists the watch grant alone, which keeps `replaced` known and ends the
    // busy state for the next choice.
    script->answer(1, granted);

    // Choosing the grant's folder again starts in it.
    viewModel->settings()->chooseFolder(FolderGrant::Role::watch, replaced);
    ASSERT_EQ(shown.size(), 3u);
    EXPECT_EQ(shown[2].openIn, folder);
}

TEST_F(ViewModelTest, AFolderPanelThatEndsWithoutAFolderAddsNoGrant) {
    auto viewModel = started();
    // An error set beforehand tells a cancel that leaves it alone from one that clears it.
    viewModel->setError(QStringLiteral("earlier"));

    viewModel->settings()->chooseFolder(FolderGrant::Role::watch, std::nullopt); // cancelled
    EXPECT_EQ(viewModel->error(), QStringLiteral("earlier"));

    // Nothing creates "gone", so using the choice fails with ENOENT, and that message takes the
    // place of the earlier one.
    panel = [&](const FolderPanel&) { return std::optional(temp / QStringLiteral("gone")); };
    viewModel->settings()->chooseFolder(FolderGrant::Role::watch, std::nullopt);
    EXPECT_EQ(viewModel->error(), SystemError(ENOENT, QStringLiteral("gone")).description());
    EXPECT_TRUE(script->calls.empty());
    // The failure comes before any request, so no answer will arrive to end a busy state; it must
    // not be left on.
    EXPECT_FALSE(viewModel->busy());
}

TEST_F(ViewModelTest, AFolderChosenWhileAnotherActionStartedSaysKivoIsBusy) {
    const FilePath folder = temp / QStringLiteral("Downloads");
    makeFolder(folder);
    auto viewModel = started();
    // The panel is a nested wait: a scan starts while it is open.
    panel = [&](const FolderPanel&) {
        // The check made before the panel opened has already passed at this point, so the feature
        // has to check again once the panel returns. The scan is left unanswered, which keeps the
        // view model busy for the second half of the test.
        viewModel->scan();
        return std::optional(folder);
    };
    viewModel->settings()->chooseFolder(FolderGrant::Role::watch, std::nullopt);
    EXPECT_EQ(viewModel->error(), QStringLiteral("Kivo đang bận, hãy thử lại."));
    // The chosen folder is dropped, not queued behind the scan.
    EXPECT_EQ(script->methods(), QStringList{"scan"});

    // Busy before the panel: no panel at all.
    bool opened = false;
    panel = [&](const FolderPanel&) {
        opened = true;
        return std::optional(folder);
    };
    viewModel->settings()->chooseFolder(FolderGrant::Role::watch, std::nullopt);
    EXPECT_FALSE(opened);
}

TEST_F(ViewModelTest, WithoutAnEngineThePanelOpensAndItsFolderIsDropped) {
    const FilePath folder = temp / QStringLiteral("Downloads");
    makeFolder(folder);
    bool opened = false;
    panel = [&](const FolderPanel&) {
        opened = true;
        return std::optional(folder);
    };
    // Made without started(), so that the script can report a failed start. A failed engine does
    // not count as busy, which is why the panel still opens.
    auto viewModel = make();
    script->startFails(QStringLiteral("Không mở được khóa phiên của Kivo trong thư mục dữ liệu."));
    viewModel->settings()->chooseFolder(FolderGrant::Role::watch, std::nullopt);
    EXPECT_TRUE(opened);
    EXPECT_TRUE(script->calls.empty());
    // The choice is answered with the reason the engine did not start, not with the busy message.
    EXPECT_EQ(viewModel->error(), viewModel->startupFailure());
}

TEST_F(ViewModelTest, ChooseFolderForReadsTheRoleAndTheGrantToReplace) {
    const FilePath folder = temp / QStringLiteral("Projects");
    makeFolder(folder);
    int shown = 0;
    panel = [&](const FolderPanel&) {
        ++shown;
        return std::optional(folder);
    };
    auto viewModel = started();

    // No role, or an id that is none: no panel.
    viewModel->settings()->chooseFolderFor(QStringLiteral("home"), QString());
    viewModel->settings()->chooseFolderFor(QStringLiteral("watch"), QStringLiteral("not an id"));
    EXPECT_EQ(shown, 0);

    // An empty id text means there is no grant to replace, and is accepted. The text refused above
    // was not empty and could not be read as an id, so it is not taken for a request for a new
    // grant.
    viewModel->settings()->chooseFolderFor(QStringLiteral("projectHome"), QString());
    ASSERT_EQ(script->methods(), QStringList{"addGrant"});
    EXPECT_EQ(script->arguments<FolderGrant>(0).role, FolderGrant::Role::projectHome);
    // Without this answer the view model would still be busy and the next choice would open no
    // panel.
    script->answer(0, Snapshot{});

    const Uuid replaced = newUuid();
    viewModel->settings()->chooseFolderFor(QStringLiteral("watch"), uuidText(replaced));
    ASSERT_EQ(script->calls.size(), 2u);
    EXPECT_EQ(script->arguments<FolderGrant>(1).role, FolderGrant::Role::watch);
    EXPECT_EQ(script->arguments<FolderGrant>(1).id, replaced);
}

TEST_F(ViewModelTest, TheGrantListAndTheFirstIssueFollowTheSnapshot) {
    auto viewModel = started();
    EXPECT_FALSE(viewModel->hasSnapshot()) << "a running engine has not answered yet";
    Snapshot snapshot;
    // No names are given here: the list takes them from the path, so "/home/me/Work" is shown as
    // "Work". The order of the grants is kept.
    snapshot.state.grants = {
        FolderGrant{newUuid(), {}, QStringLiteral("/home/me/Work"), FolderGrant::Role::projectHome},
        FolderGrant{newUuid(), {}, QStringLiteral("/home/me/Downloads"), FolderGrant::Role::watch},
    };
    snapshot.issues = {QStringLiteral("Không truy cập được thư mục: /a"),
                       QStringLiteral("Không truy cập được thư mục: /b")};
    viewModel->apply(snapshot);
    EXPECT_TRUE(viewModel->hasSnapshot());
    ASSERT_EQ(viewModel->settings()->grantList()->count(), 2);
    EXPECT_EQ(viewModel->settings()->grantList()->get(0)["name"], QStringLiteral("Work"));
    EXPECT_EQ(viewModel->settings()->grantList()->get(1)["role"], QStringLiteral("watch"));
    EXPECT_EQ(viewModel->firstIssue(), QStringLiteral("Không truy cập được thư mục: /a"));

    // An empty snapshot replaces the earlier one whole: the grants and the issue go away instead
    // of lingering.
    viewModel->apply(Snapshot{});
    EXPECT_EQ(viewModel->settings()->grantList()->count(), 0);
    EXPECT_EQ(viewModel->firstIssue(), QString());
}

TEST_F(ViewModelTest, PersonalChoicesComeAsARecordOfTexts) {
    auto viewModel = started();
    Snapshot snapshot;
    snapshot.state.settings.usagePreset = UsagePreset::study;
    viewModel->apply(snapshot);
    const PersonalChoices::Choices study = viewModel->settings()->personalChoices();
    // The snapshot sets the preset alone, so "Bai" is filled in for the study preset and not read
    // from a stored naming detail.
    EXPECT_EQ(study, (PersonalChoices::Choices{QString(), UsagePreset::study, QStringLiteral("Bai")}));
    EXPECT_EQ(study.presetText(), QStringLiteral("study"));

    viewModel->apply(Snapshot{});
    const PersonalChoices::Choices none = viewModel->settings()->personalChoices();
    EXPECT_EQ(none, PersonalChoices::Choices());
    EXPECT_EQ(none.presetText(), QString());
}

TEST_F(ViewModelTest, FinishingOnboardingSavesTheSettingsOrReportsTheRefusal) {
    auto viewModel = started();
    Snapshot snapshot;
    // Away from its default, so finding it false in the saved settings proves that the save
    // started from the snapshot's settings and not from fresh ones.
    snapshot.state.settings.dryRun = false;
    viewModel->apply(snapshot);

    // A hyphen may stand inside the detail but not begin it. The refusal covers the whole form:
    // the valid name and preset are not saved either.
    EXPECT_FALSE(viewModel->settings()->finishOnboarding(QStringLiteral("Lan"), QStringLiteral("design"),
                                                         QStringLiteral("-x"), true));
    EXPECT_EQ(viewModel->error(), QStringLiteral("Chi tiết tên không hợp lệ. Dùng chữ, số và dấu gạch ngang."));
    EXPECT_TRUE(script->calls.empty());

    // The spaces around the name are trimmed before saving: " Lan " becomes "Lan".
    EXPECT_TRUE(viewModel->settings()->finishOnboarding(QStringLiteral(" Lan "), QStringLiteral("design"),
                                                        QStringLiteral("Post"), true));
    ASSERT_EQ(script->methods(), QStringList{"updateSettings"});
    const Settings& saved = script->arguments<Settings>(0);
    EXPECT_EQ(saved.displayName, QStringLiteral("Lan"));
    EXPECT_EQ(saved.usagePreset, UsagePreset::design);
    EXPECT_EQ(saved.namingDetail, QStringLiteral("Post"));
    EXPECT_EQ(saved.onboardingCompleted, true);
    EXPECT_FALSE(saved.dryRun);
    script->answer(0, Snapshot{});

    // A text that names no preset is none.
    EXPECT_TRUE(viewModel->settings()->finishOnboarding(QString(), QStringLiteral("gaming"), QString(), true));
    EXPECT_EQ(script->arguments<Settings>(1).usagePreset, std::nullopt);
}

TEST_F(ViewModelTest, SavingPersonalChoicesKeepsTheOnboardingAndAnswersARefusal) {
    auto viewModel = started();
    Snapshot snapshot;
    snapshot.state.settings.dryRun = false;
    // Absent, neither true nor false, so any mark written by the save would show below.
    snapshot.state.settings.onboardingCompleted = std::nullopt;
    snapshot.state.settings.namingDetail = QStringLiteral("Old");
    viewModel->apply(snapshot);

    // The result is the refusal's text, and an empty text means the save was sent.
    // finishOnboarding differs: it returns a bool and puts the text in the view model's error.
    EXPECT_EQ(viewModel->settings()->savePersonalChoices(QStringLiteral("Lan"), QStringLiteral("design"),
                                                         QStringLiteral("a.b")),
              QStringLiteral("Chi tiết tên không hợp lệ. Dùng chữ, số và dấu gạch ngang."));
    EXPECT_EQ(viewModel->error(), std::nullopt) << "the settings show the refusal themselves";
    EXPECT_TRUE(script->calls.empty());

    // Outer spaces go and an inner run shrinks to one, so "  Lan   Anh " is saved as "Lan Anh".
    // The unknown preset does not stop the save, unlike a bad naming detail.
    EXPECT_EQ(viewModel->settings()->savePersonalChoices(QStringLiteral("  Lan   Anh "), QStringLiteral("gaming"),
                                                         QStringLiteral(" Post-2 ")),
              QString());
    ASSERT_EQ(script->methods(), QStringList{"updateSettings"});
    const Settings& saved = script->arguments<Settings>(0);
    EXPECT_EQ(saved.displayName, QStringLiteral("Lan Anh"));
    EXPECT_EQ(saved.usagePreset, std::nullopt) << "a text that names no preset is none";
    EXPECT_EQ(saved.namingDetail, QStringLiteral("Post-2"));
    EXPECT_EQ(saved.onboardingCompleted, std::nullopt) << "the first-run sheet's mark is not the settings' to set";
    EXPECT_FALSE(saved.dryRun);
}
