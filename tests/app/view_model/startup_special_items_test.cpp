#include "app/engine_link/engine_client.h"
#include "app/view_model/kivo_view_model.h"
#include "app/view_model/online_ai_feature.h"
#include "core/translation/translation.h"
#include "support/special_files.h"
#include "support/temp_dir.h"

#include <QTest>

#include <gtest/gtest.h>

using namespace kivo;
using namespace kivo::testing;

namespace {

// The view model over the real engine in `data`, as the program starts it.
std::unique_ptr<KivoViewModel> startedOver(const FilePath& data) {
    KivoViewModelEnvironment environment;
    environment.engine = std::make_unique<EngineClient>();
    environment.dataFolder = [data] { return data; };
    return std::make_unique<KivoViewModel>(std::move(environment));
}

} // namespace

// A FIFO in the journal's place: the engine does not wait on it, and the window shows its start-up
// failure, which says in Vietnamese which file is not one and what it is.
TEST(StartupSpecialItems, AFifoForTheJournalShowsTheStartUpFailure) {
    TempDir dir;
    const FilePath data = dir / "Kivo";
    makeSpecialItem(SpecialItem::fifo, data.appending(QStringLiteral("journal.json")));
    const auto viewModel = startedOver(data);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel->startupFailure().has_value(); }, 20000));
    EXPECT_EQ(kivoMessageVietnamese(*viewModel->startupFailure()),
              QStringLiteral("Không đọc được dữ liệu. Đã khóa thao tác tệp. journal.json: Đây là ống dẫn có tên "
                             "(FIFO), không phải tệp thông thường"));
    EXPECT_FALSE(viewModel->engineRunning());
}

// A FIFO in the place of a feature's document turns that feature off with its notice, and one in the
// saved session's place (read on the main thread) leaves the window with a new session and its notice:
// Kivo itself starts and scans.
TEST(StartupSpecialItems, AFifoForAFeaturesDocumentOrTheSessionOnlyTurnsThatOff) {
    TempDir dir;
    const FilePath data = dir / "Kivo";
    makeSpecialItem(SpecialItem::fifo, data.appending(QStringLiteral("online-ai.json")));
    makeSpecialItem(SpecialItem::fifo, data.appending(QStringLiteral("workspace.json")));
    const auto viewModel = startedOver(data);
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel->engineRunning(); }, 20000));
    EXPECT_FALSE(viewModel->startupFailure());
    EXPECT_EQ(viewModel->sessionNotice(),
              QStringLiteral("Không đọc được phiên trước; phiên mới chưa ghi đè bản lưu lỗi."));

    viewModel->scan();
    ASSERT_TRUE(QTest::qWaitFor([&] { return viewModel->hasSnapshot() && !viewModel->busy(); }, 20000));
    EXPECT_EQ(viewModel->onlineAI()->storageIssue(),
              QStringLiteral("Không dùng được dữ liệu AI trực tuyến. Hãy khôi phục online-ai.json từ bản sao lưu. Việc "
                             "sắp xếp tệp vẫn hoạt động."));
}
