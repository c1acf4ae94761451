#include "app/view_model/app_storage_feature.h"

#include "app/view_model/kivo_view_model.h"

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

AppStorageFeature::AppStorageFeature(KivoViewModel& owner) : QObject(&owner), owner_(owner) {
    connect(this, &AppStorageFeature::reviewChanged, this,
            [this] { reviewRows_.update(review_ ? StorageFigures::reviewRows(*review_) : QList<QVariantMap>()); });
}

auto AppStorageFeature::endWithNotice() {
    return [this](const QString& text) {
        setNotice(text);
        owner_.endAction();
    };
}

void AppStorageFeature::refresh(bool review) {
    if (!owner_.beginAction()) {
        return;
    }
    owner_.whenAnswered(
        owner_.runningEngine()->call<&EngineWorker::inspectAppStorage>(),
        [this, review](const AppTempCleanupPlan& plan) {
            setMeasured(plan);
            if (review) {
                setReview(plan);
            }
            owner_.endAction();
        },
        endWithNotice());
}

void AppStorageFeature::clean(AppTempCleanupPlan plan) {
    if (owner_.onlineAI()->busy() || !owner_.beginAction()) {
        return;
    }
    setReview(std::nullopt);
    owner_.whenAnswered(
        owner_.runningEngine()->call<&EngineWorker::cleanupAppStorage>(plan),
        [this](const std::pair<AppTempCleanupPlan, QStringList>& cleaned) {
            setMeasured(cleaned.first);
            setNotice(cleanupSummary(cleaned.second));
            owner_.endAction();
        },
        endWithNotice());
}

void AppStorageFeature::releasePreviews() {
    if (owner_.onlineAI()->busy() || !owner_.beginAction()) {
        return;
    }
    owner_.forgetPreviews();
    owner_.whenAnswered(
        owner_.runningEngine()->call<&EngineWorker::releasePreviewMetadata>(),
        [this](const Snapshot& snapshot) {
            owner_.apply(snapshot);
            owner_.endAction();
        },
        endWithNotice());
}

void AppStorageFeature::reveal() {
    if (EngineApi* engine = owner_.runningEngine()) {
        engine->call<&EngineWorker::revealAppStorage>().then(this, [this](const EngineReply<std::monostate>& reply) {
            if (!reply.ok() && !reply.cancelled) {
                owner_.setError(reply.error);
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

} // namespace kivo

#include "moc_app_storage_feature.cpp"
