#include "app/kivo_view_model.h"

namespace kivo {

namespace {

QString kindName(KivoActionFeedback::Kind kind) {
    switch (kind) {
    case KivoActionFeedback::Kind::trash:
        return QStringLiteral("trash");
    case KivoActionFeedback::Kind::rename:
        return QStringLiteral("rename");
    case KivoActionFeedback::Kind::move:
        return QStringLiteral("move");
    case KivoActionFeedback::Kind::undo:
        return QStringLiteral("undo");
    }
    return {};
}

} // namespace

void KivoViewModel::followWithViewLists() {
    connect(this, &KivoViewModel::stateChanged, this, [this] {
        QList<QVariantMap> rows;
        for (const Project& project : state_.projects) {
            rows.append(ViewRows::project(project));
        }
        projectList_.update(rows);
    });
    connect(this, &KivoViewModel::filesChanged, this, [this] {
        QList<QVariantMap> rows;
        rows.reserve(files_.size());
        for (const Classification& file : files_) {
            rows.append(ViewRows::file(file));
        }
        fileList_.update(rows);
    });
}

QString KivoViewModel::pageName() const {
    return json::rawValue(page_);
}

void KivoViewModel::setPageName(const QString& name) {
    if (const auto page = json::fromRawValue<Page>(name)) {
        setPage(*page);
    }
}

QVariantMap KivoViewModel::feedback() const {
    if (!actionFeedback_) {
        return {};
    }
    return {{QStringLiteral("id"), uuidText(actionFeedback_->id)},
            {QStringLiteral("kind"), kindName(actionFeedback_->kind)},
            {QStringLiteral("title"), actionFeedback_->title()},
            {QStringLiteral("name"), actionFeedback_->name},
            {QStringLiteral("count"), actionFeedback_->count},
            {QStringLiteral("isFolder"), actionFeedback_->isFolder}};
}

void KivoViewModel::finishFeedback(const QString& id) {
    if (actionFeedback_ && uuidText(actionFeedback_->id) == id) {
        setActionFeedback(std::nullopt);
    }
}

} // namespace kivo
