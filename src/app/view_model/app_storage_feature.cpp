/*
 * Asks the engine to measure, clean or show the program's own storage and turns the replies into
 * the state the views read. Measuring, cleaning and releasing previews each begin an action on the
 * runner, send one engine call and end the action in whichever reply handler runs. A measurement
 * may also become the plan under review; cleaning clears that review and takes the plan that comes
 * back as the new measurement. The figures and review texts are computed from these two optional
 * plans when read.
 */
#include "app/view_model/app_storage_feature.h"

#include "app/view_model/action_runner.h"
#include "app/view_model/online_ai_feature.h"

namespace kivo {

namespace {

const QString cleanedPrefix = QStringLiteral("Removed");
const QString cleanedSuffix = QStringLiteral(" private staging folders cleaned; ");
const QString retainedSuffix = QStringLiteral(" retained. ");
constexpr qsizetype retainedLinesShown = 3;

// "2 private staging folders cleaned; 1 retained. " and the first retained lines.
QString cleanupSummary(const QStringList& lines) {
    QStringList retained;
    qsizetype cleaned = 0;
    for (const QString& line : lines) {
        // Only the prefix decides: a line that does not start with it counts as retained. Two
        // lines starting with "Removed" and five others give the counts 2 and 5, followed by the
        // first three of the five.
        if (line.startsWith(cleanedPrefix)) {
            ++cleaned;
        } else {
            retained.append(line);
        }
    }
    return QString::number(cleaned) + cleanedSuffix + QString::number(retained.size()) + retainedSuffix +
           retained.mid(0, retainedLinesShown).join(u'\n');
}

} // namespace

AppStorageFeature::AppStorageFeature(ActionRunner& runner, OnlineAIFeature& onlineAI,
                                     std::function<void()> forgetPreviews)
    : runner_(runner), onlineAI_(onlineAI), forgetPreviews_(std::move(forgetPreviews)) {
    // The row model is refilled from the signal, so dismissing a review empties it without
    // touching it directly.
    connect(this, &AppStorageFeature::reviewChanged, this,
            [this] { reviewRows_.update(review_ ? StorageFigures::reviewRows(*review_) : QList<QVariantMap>()); });
}

// The return type is deduced, so this definition has to stay above the methods that call it.
auto AppStorageFeature::endWithNotice() {
    return [this](const QString& text) {
        setNotice(text);
        runner_.endAction();
    };
}

void AppStorageFeature::refresh(bool review) {
    if (!runner_.beginAction()) {
        return;
    }
    runner_.whenAnswered(
        runner_.engine()->call<&EngineWorker::inspectAppStorage>(),
        [this, review](const AppTempCleanupPlan& plan) {
            setMeasured(plan);
            if (review) {
                setReview(plan);
            }
            runner_.endAction();
        },
        endWithNotice());
}

void AppStorageFeature::clean(AppTempCleanupPlan plan) {
    // The busy test comes first so that a refusal leaves no action begun, which nothing would end.
    if (onlineAI_.busy() || !runner_.beginAction()) {
        return;
    }
    // `plan` is a copy, so it survives this reset even when cleanReviewed passed the reviewed plan
    // itself.
    setReview(std::nullopt);
    runner_.whenAnswered(
        runner_.engine()->call<&EngineWorker::cleanupAppStorage>(plan),
        [this](const std::pair<AppTempCleanupPlan, QStringList>& cleaned) {
            setMeasured(cleaned.first);
            setNotice(cleanupSummary(cleaned.second));
            runner_.endAction();
        },
        endWithNotice());
}

void AppStorageFeature::releasePreviews() {
    if (onlineAI_.busy() || !runner_.beginAction()) {
        return;
    }
    forgetPreviews_();
    runner_.whenAnswered(
        runner_.engine()->call<&EngineWorker::releasePreviewMetadata>(),
        [this](const Snapshot& snapshot) {
            runner_.apply(snapshot);
            runner_.endAction();
        },
        endWithNotice());
}

void AppStorageFeature::reveal() {
    // No action is begun here, so the engine has to be tested first. A cancelled call stays
    // silent.
    if (EngineApi* engine = runner_.engine()) {
        engine->call<&EngineWorker::revealAppStorage>().then(this, [this](const EngineReply<std::monostate>& reply) {
            if (!reply.ok() && !reply.cancelled) {
                runner_.setError(reply.error);
            }
        });
    }
}

void AppStorageFeature::cleanReviewed(const QString& planId) {
    if (review_ && uuidText(review_->id) == planId) {
        clean(*review_);
    }
}

StorageFigures::Figures AppStorageFeature::figures() const {
    return measured_ ? StorageFigures::figures(measured_->usage) : StorageFigures::Figures();
}

QString AppStorageFeature::reviewId() const {
    return review_ ? uuidText(review_->id) : QString();
}

QString AppStorageFeature::reviewSummary() const {
    return review_ ? StorageFigures::summaryLine(*review_) : QString();
}

QString AppStorageFeature::reviewNothingToDelete() const {
    return review_ ? StorageFigures::nothingToDelete(*review_) : QString();
}

} // namespace kivo

#include "moc_app_storage_feature.cpp"
