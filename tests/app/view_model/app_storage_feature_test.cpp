/*
 * Runs the temporary-storage actions of a started view model against a scripted engine and checks
 * what becomes visible after each step. An action records an engine call; the script then answers
 * or refuses it by its index, counted in call order, so the steps of a test cannot be swapped.
 * Plans and outcome texts are read from the storage feature, busy and the general error from the
 * view model.
 */
#include "core/studio/app_temporary_storage.h"
#include "view_model_harness.h"

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

TEST_F(ViewModelTest, AppStorageActionsReportBesideTheStorageSection) {
    auto viewModel = started();
    AppTempCleanupPlan measured;
    measured.id = newUuid();
    measured.usage.temporaryBytes = 4096;

    viewModel->appStorage()->refresh(false);
    script->answer(0, measured);
    EXPECT_EQ(viewModel->appStorage()->measured(), measured);
    // A plain refresh updates the measurement alone; passing true, as below, also puts the same
    // plan up for review.
    EXPECT_EQ(viewModel->appStorage()->review(), std::nullopt);

    viewModel->appStorage()->refresh(true);
    script->answer(1, measured);
    EXPECT_EQ(viewModel->appStorage()->review(), measured);

    viewModel->appStorage()->refresh(true);
    script->refuse(2, QStringLiteral("Temporary storage cannot be inspected safely."));
    EXPECT_EQ(viewModel->appStorage()->notice(), QStringLiteral("Temporary storage cannot be inspected safely."));
    // A refusal lands in the feature's own notice, so the view model's error stays empty.
    EXPECT_EQ(viewModel->error(), std::nullopt);
    EXPECT_FALSE(viewModel->busy());
}

TEST_F(ViewModelTest, CleaningAppStorageCountsWhatWasRemovedAndShowsThreeRetainedLines) {
    const QString retained = QStringLiteral("Đã giữ lại tệp tạm đã thay đổi hoặc đang được bảo vệ để khôi phục.");
    struct Case {
        const char* name;
        QStringList lines;
        QString notice;
    };
    // A line equal to what removedLine builds counts as removed, the others here as retained. In
    // the last case six lines give 1 removed and 5 retained, of which r1 to r3 are shown.
    const std::vector<Case> cases = {
        {"no lines", {}, QStringLiteral("0 thư mục tạm riêng đã được dọn; 0 thư mục được giữ lại. ")},
        {"one of each",
         {AppTemporaryStorage::removedLine(QStringLiteral("Stage-1")), retained},
         QStringLiteral("1 thư mục tạm riêng đã được dọn; 1 thư mục được giữ lại. ") + retained},
        {"five retained",
         {QStringLiteral("r1"), AppTemporaryStorage::removedLine(QStringLiteral("A")), QStringLiteral("r2"),
          QStringLiteral("r3"), QStringLiteral("r4"), QStringLiteral("r5")},
         QStringLiteral("1 thư mục tạm riêng đã được dọn; 5 thư mục được giữ lại. r1\nr2\nr3")},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.name);
        auto viewModel = started();
        AppTempCleanupPlan reviewed;
        reviewed.id = newUuid();
        viewModel->appStorage()->refresh(true);
        script->answer(0, reviewed);

        viewModel->appStorage()->clean(reviewed);
        // The review goes as soon as cleaning starts, before the engine has answered.
        EXPECT_EQ(viewModel->appStorage()->review(), std::nullopt);
        EXPECT_TRUE(viewModel->busy());
        EXPECT_EQ(script->arguments<AppTempCleanupPlan>(1), reviewed);
        // A new id sets this plan apart from the reviewed one, so the check on measured proves
        // that the answer's plan is the one kept.
        AppTempCleanupPlan fresh;
        fresh.id = newUuid();
        script->answer(1, std::pair{fresh, test.lines});
        EXPECT_EQ(viewModel->appStorage()->notice(), test.notice);
        EXPECT_EQ(viewModel->appStorage()->measured(), fresh);
        EXPECT_FALSE(viewModel->busy());
    }
}

TEST_F(ViewModelTest, ReleasingPreviewsReloadsEveryThumbnailAndRevealingHoldsNothing) {
    auto viewModel = started();
    const Uuid epoch = viewModel->previewEpoch();
    viewModel->appStorage()->releasePreviews();
    // The epoch moves on with the request itself, not with the engine's answer.
    EXPECT_NE(viewModel->previewEpoch(), epoch);
    EXPECT_TRUE(viewModel->busy());
    script->answer(0, withMessages({QStringLiteral("Đã giải phóng ảnh xem trước và danh sách tệp.")}));
    EXPECT_FALSE(viewModel->busy());
    EXPECT_EQ(viewModel->messages().size(), 1);

    viewModel->appStorage()->reveal();
    EXPECT_FALSE(viewModel->busy());
    EXPECT_EQ(script->methods(), (QStringList{"releasePreviewMetadata", "revealAppStorage"}));
}
