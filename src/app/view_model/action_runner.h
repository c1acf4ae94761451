#pragma once

// The one runner of the user's actions that the view model and its features share: one action at a
// time, under `busy`, against the engine once it has started. What an action brings back (a
// snapshot, an error text, a finished action's card) goes to the view model through the outcomes it
// gave when it made the runner.

#include "app/engine_link/engine_api.h"
#include "app/engine_link/return_path.h"
#include "app/view_model/kivo_action_feedback.h"
#include "app/view_model/published_property.h"
#include "core/base/errors.h"
#include "core/engine/folder_chooser.h"
#include "core/engine/snapshot.h"
#include "core/operations/operation_executor.h"
#include "core/operations/plan.h"

#include <QFuture>
#include <QObject>
#include <QString>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace kivo {

class ActionRunner : public QObject {
    Q_OBJECT

    KIVO_PUBLISHED(bool, busy, setBusy);

public:
    // An engine call that answers with a snapshot.
    using SnapshotCall = std::function<QFuture<EngineReply<Snapshot>>(EngineApi&)>;

    // Where the results of actions go: the view model's state, its alert and its feedback card.
    struct Outcomes {
        std::function<void(const Snapshot&)> apply;
        // As apply, keeping the issues shown before beside the snapshot's own.
        std::function<void(const Snapshot&)> applyKeepingIssues;
        std::function<void(std::optional<QString>)> showError;
        std::function<void(KivoActionFeedback)> showFeedback;
        // After an action that answered with a snapshot the view model may have lost a project it shows.
        std::function<void()> settle;
    };

    ActionRunner(Outcomes outcomes, std::unique_ptr<FolderChooser> folderChooser, QObject* parent);

    // The engine once it has started, for the features' own work beside the actions; none before.
    EngineApi* engine() const { return engine_; }
    bool engineRunning() const { return engine_ != nullptr; }
    // From now on actions reach `engine`.
    void engineStarted(EngineApi& engine) { engine_ = &engine; }
    // Where work that ends off the main thread comes back; closed before any feature goes.
    const std::shared_ptr<ReturnPath>& returnPath() const { return returnPath_; }
    void close() { returnPath_->close(); }

    // Copies an engine answer into the view model's state.
    void apply(const Snapshot& snapshot) { outcomes_.apply(snapshot); }
    // Applies the snapshot of work that answers with no issues of its own: the issues the pages
    // showed before stay shown, beside any it brings.
    void applyKeepingIssues(const Snapshot& snapshot) { outcomes_.applyKeepingIssues(snapshot); }
    // Puts a text in the main window's alert, or clears it.
    void setError(std::optional<QString> text) { outcomes_.showError(std::move(text)); }
    // Publishes a finished action's card.
    void showFeedback(KivoActionFeedback feedback) { outcomes_.showFeedback(std::move(feedback)); }

    // Starts one action, unless another runs or the engine has not started: false then, and nothing
    // changes.
    bool beginAction();
    // Ends the action under way.
    void endAction() { setBusy(false); }
    // Ends the action under way with its error text in the main window's alert.
    auto endWithError() {
        return [this](const QString& text) {
            setError(text);
            endAction();
        };
    }
    // Continues on the main thread with the engine's value, or with the text of its error; also with
    // the text of whatever `onValue` throws, which must not reach the event loop.
    template <class T, class OnValue, class OnError>
    void whenAnswered(QFuture<EngineReply<T>> future, OnValue onValue, OnError onError) {
        future.then(this,
                    [onValue = std::move(onValue), onError = std::move(onError)](const EngineReply<T>& reply) mutable {
                        if (reply.ok()) {
                            reportingFailure([&] { onValue(*reply.value); }, onError);
                        } else {
                            onError(reply.error);
                        }
                    });
    }
    // Previews `plan` for the open plan whose generation is `generation`. When that plan was assigned
    // again meanwhile the answer describes a plan that is gone: it is dropped and the action ends.
    template <class OnChecks, class OnError>
    void previewFor(const OperationPlan& plan, const std::uint64_t& generation, OnChecks onChecks, OnError onError) {
        whenAnswered(
            engine_->call<&Plans::preview>(plan),
            [this, &generation, asked = generation,
             onChecks = std::move(onChecks)](const std::vector<ValidationResult>& results) mutable {
                if (generation != asked) {
                    setBusy(false);
                    return;
                }
                onChecks(results);
            },
            std::move(onError));
    }
    // Checks `plan` as previewFor does, the files that changed since it was planned planned again as
    // they are now (Plans::asFilesAreNow) and checked so: `onChecked` gets the plan as checked, which
    // differs from `plan` only in what its operations expect of their files, and its results.
    using PlanChecked = std::function<void(OperationPlan, std::vector<ValidationResult>)>;
    void checkAsNow(const OperationPlan& plan, const std::uint64_t& generation, PlanChecked onChecked,
                    std::function<void(const QString&)> onError);
    // Checks an open plan again as checkAsNow does, unless it is none, then goes on with `next`: a plan
    // assigned again meanwhile gets nothing back. Inside the busy time of the action under way.
    void revalidate(const std::optional<OperationPlan>& open, const std::uint64_t& generation, PlanChecked take,
                    std::function<void()> next);

    // Runs one action that answers with a snapshot, unless one is running already (then the request is
    // dropped, not queued) or there is no engine. `succeeded` runs once its snapshot is applied.
    void perform(SnapshotCall action, std::function<void()> succeeded = {});
    // As perform; on success also publishes `feedback`, which was built before the action ran.
    void performFeedback(KivoActionFeedback feedback, SnapshotCall action);
    // Publishes what a plan that just ran achieved, when at least one of its operations completed;
    // `snapshot` is the run's answer, already applied.
    void completedFeedback(const OperationPlan& plan, const Snapshot& snapshot);
    // Shows a folder panel and answers its grant, or none when the action should end: there is no
    // panel, the panel was cancelled or failed (its text goes to the alert), or another action
    // started while it was open.
    std::optional<FolderGrant> grantFromPanel(const std::function<std::optional<FolderGrant>(FolderChooser&)>& show);

    // Each action that answered with a snapshot has ended (perform), whether or not it succeeded.
    Q_SIGNAL void performed();

private:
    // checkAsNow's steps: `gone` instead of `checked` once the open plan was assigned again.
    void checkChanged(const OperationPlan& plan, const std::uint64_t& generation, PlanChecked checked,
                      std::function<void()> gone, std::function<void(const QString&)> onError);

    Outcomes outcomes_;
    std::unique_ptr<FolderChooser> folderChooser_;
    EngineApi* engine_ = nullptr; // set once the engine runs; none means every action does nothing
    std::shared_ptr<ReturnPath> returnPath_ = std::make_shared<ReturnPath>(this);
};

} // namespace kivo
