#pragma once

#include "app/view_model/kivo_view_model.h"

#include <memory>
#include <optional>
#include <vector>

namespace kivo {

// Sets a view model's state directly, as the engine and the user's actions would have left it: the
// previews and their tests show a page in one state without running anything. The program never
// links it. Each show… does nothing to a view model that has an engine.
class PreviewStage {
public:
    // A view model over `snapshot` with no engine, no session store (nothing is read or written) and
    // no start-up failure, so pages show their normal state and every action that needs the engine
    // returns without effect.
    static std::unique_ptr<KivoViewModel> viewModel(const Snapshot& snapshot);

    // The sorting page's tray as a finished quick move leaves it.
    static void showTray(KivoViewModel& model, std::optional<QString> notice, std::optional<QString> error,
                         std::optional<Uuid> undoBatch);
    // `plan` staged in the tray with its `checks`.
    static void showQuickMove(KivoViewModel& model, OperationPlan plan, std::vector<ValidationResult> checks);
    // `measured` as the last measurement of the app storage, also under review when `review` is true.
    static void showStorage(KivoViewModel& model, AppTempCleanupPlan measured, bool review);
    // The online-AI notice.
    static void showAINotice(KivoViewModel& model, std::optional<QString> notice);
    // The plan sheet: `plan` under review with its `checks`.
    static void showReview(KivoViewModel& model, OperationPlan plan, std::vector<ValidationResult> checks);
    // The result of a duplicate search.
    static void showDuplicates(KivoViewModel& model, std::vector<FileGroup> groups, std::optional<QString> notice);
    // The studio's preview panel: an inline rename plan with its checks, and whether the last trash
    // can be undone.
    static void showInlineRename(KivoViewModel& model, std::optional<OperationPlan> plan,
                                 std::vector<ValidationResult> checks, bool canUndoTrash);
};

} // namespace kivo
