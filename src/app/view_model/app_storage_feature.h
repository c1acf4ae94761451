#pragma once

// Kivo's own storage as the data tab shows it (`viewModel.appStorage`): the last measurement's figures,
// the review of the private ZIP stages that may go, and the actions that measure, clean, release the
// previews and show the data folder. They are actions of the view model it belongs to, one at a time
// with every other, and report their errors in `notice` instead of the main window's alert.

#include "app/view_model/keyed_list_model.h"
#include "app/view_model/notice.h"
#include "app/view_model/published_property.h"
#include "app/view_model/storage_figures.h"
#include "core/studio/app_temp_cleanup_plan.h"

#include <QObject>
#include <optional>

namespace kivo {

class ActionRunner;
class OnlineAIFeature;

class AppStorageFeature : public QObject {
    Q_OBJECT

    KIVO_NOTICE(notice, setNotice);
    // The last measurement, and the proposal under review.
    KIVO_PUBLISHED(std::optional<AppTempCleanupPlan>, measured, setMeasured);
    KIVO_PUBLISHED(std::optional<AppTempCleanupPlan>, review, setReview);
    // The measurement's figures (StorageFigures::figures); the review's id, summary and rows
    // (StorageFigures::reviewRows).
    Q_PROPERTY(bool hasMeasurement READ hasMeasurement NOTIFY measuredChanged)
    Q_PROPERTY(kivo::StorageFigures::Figures figures READ figures NOTIFY measuredChanged)
    Q_PROPERTY(bool hasReview READ hasReview NOTIFY reviewChanged)
    Q_PROPERTY(QString reviewId READ reviewId NOTIFY reviewChanged)
    Q_PROPERTY(QString reviewSummary READ reviewSummary NOTIFY reviewChanged)
    // Why the review's delete button is dimmed over an empty list (StorageFigures::nothingToDelete).
    Q_PROPERTY(QString reviewNothingToDelete READ reviewNothingToDelete NOTIFY reviewChanged)
    Q_PROPERTY(kivo::KeyedListModel* reviewRows READ reviewRows CONSTANT)

public:
    // Waits for `onlineAI`'s work to end before it cleans; `forgetPreviews` lets go of the pictures the
    // views hold before their stored previews are released.
    AppStorageFeature(ActionRunner& runner, OnlineAIFeature& onlineAI, std::function<void()> forgetPreviews);

    // Measures again; with `review`, the measurement is also put under review.
    Q_INVOKABLE void refresh(bool review);
    // Removes what `plan` proposes, unless online advice is under way.
    void clean(AppTempCleanupPlan plan);
    // Lets go of every preview the program holds (the waiting request's picture, the thumbnails), and
    // of the engine's cached preview metadata, unless online advice is under way.
    Q_INVOKABLE void releasePreviews();
    // Shows the data folder in the file manager; an error goes to the main window's alert.
    Q_INVOKABLE void reveal();
    // The review sheet's delete button: cleans with the plan under review when `planId` is its id, so
    // that a sheet left over from another plan removes nothing.
    Q_INVOKABLE void cleanReviewed(const QString& planId);
    // The review sheet was closed, however.
    Q_INVOKABLE void dismissReview() { setReview(std::nullopt); }

    bool hasMeasurement() const { return measured_.has_value(); }
    StorageFigures::Figures figures() const;
    bool hasReview() const { return review_.has_value(); }
    QString reviewId() const;
    QString reviewSummary() const;
    QString reviewNothingToDelete() const;
    KeyedListModel* reviewRows() { return &reviewRows_; }

private:
    // The previews' own library sets a measurement on a view model without an engine.
    friend class PreviewStage;
    // Ends the action under way with its error text in the notice.
    auto endWithNotice();

    ActionRunner& runner_;
    OnlineAIFeature& onlineAI_;
    std::function<void()> forgetPreviews_;
    KeyedListModel reviewRows_{StorageFigures::reviewRoles, this};
};

} // namespace kivo
