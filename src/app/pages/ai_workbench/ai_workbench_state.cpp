/*
 * Keeps the two lists of the online-AI tool in step with the view model and passes clicks on their
 * rows back to it. Signals from the view model, its AI feature and its name suggestions, like
 * changes of the search or the dismissed switch, end in update(), which rebuilds both row sets and
 * what is derived from them. Actions arrive with a row's id: prepare() looks it up in listed_,
 * kept from the last update, while the record actions parse it as a Uuid. Without a view model the
 * lists are empty and the actions do nothing.
 */
#include "app/pages/ai_workbench/ai_workbench_state.h"

#include <algorithm>

namespace kivo {

AIWorkbenchState::AIWorkbenchState(QObject* parent) : QObject(parent) {}

void AIWorkbenchState::setViewModel(KivoViewModel* model) {
    const bool changed = model_.change(model, [this](KivoViewModel* followed) {
        // The projects (for the project line) come with the state.
        connectEach(followed,
                    {&KivoViewModel::filesChanged, &KivoViewModel::inventoryChanged, &KivoViewModel::stateChanged},
                    this, &AIWorkbenchState::update);
    });
    if (!changed) return;
    names_.change(model ? model->nameSuggestions() : nullptr, [this](NameSuggestionsFeature* followed) {
        connect(followed, &NameSuggestionsFeature::suggestionsChanged, this, &AIWorkbenchState::update);
    });
    ai_.change(model ? model->onlineAI() : nullptr, [this](OnlineAIFeature* followed) {
        connectEach(followed,
                    {&OnlineAIFeature::stateChanged, &OnlineAIFeature::busyChanged, &OnlineAIFeature::hasKeyChanged,
                     &OnlineAIFeature::noticeRecordChanged},
                    this, &AIWorkbenchState::update);
    });
    // Runs after all three sources are switched, because update() checks only model_ for null and
    // then uses ai_ and names_ unchecked.
    update();
    Q_EMIT viewModelChanged();
}

void AIWorkbenchState::setSearch(const QString& search) {
    if (search == search_) return;
    search_ = search;
    // The lists are rebuilt before the signal, so a handler of searchChanged already finds them
    // filtered by the new text.
    update();
    Q_EMIT searchChanged();
}

void AIWorkbenchState::setShowDismissed(bool show) {
    if (show == showDismissed_) return;
    showDismissed_ = show;
    update();
    Q_EMIT showDismissedChanged();
}

void AIWorkbenchState::update() {
    QList<QVariantMap> recordRows;
    QList<QVariantMap> fileRows;
    recordCount_ = 0;
    fileCount_ = 0;
    listed_.clear();
    if (model_) {
        const std::vector<AIRecord> records = AIWorkbenchChoices::records(ai_->state(), showDismissed_);
        // Counts the whole list, while the loop below stops at the cap: with a cap of 20, 27
        // records give a count of 27 and 20 rows.
        recordCount_ = int(records.size());
        for (std::size_t index = 0; index < std::min(records.size(), AIWorkbenchChoices::shownRecords); ++index) {
            recordRows.append(AIWorkbenchChoices::recordRow(records[index], model_->state().projects, model_->files(),
                                                            model_->state().assignments));
        }
        // Files past the row cap stay in listed_ too, so prepare() can find any file that matched,
        // not just those with a row.
        listed_ = AIWorkbenchChoices::files(model_->files(), model_->inventory(), names_->suggestions(), search_);
        fileCount_ = int(listed_.size());
        for (std::size_t index = 0; index < std::min(listed_.size(), AIWorkbenchChoices::shownFiles); ++index) {
            fileRows.append(AIWorkbenchChoices::fileRow(listed_[index], blockText(listed_[index])));
        }
    }
    // An explanation lasts while its cell (or its tile) stays blocked; a cell blocked again later waits
    // for a click.
    const bool stillBlocked = std::any_of(fileRows.begin(), fileRows.end(), [this](const QVariantMap& row) {
        return row.value(QStringLiteral("id")).toString() == explainedFile_ &&
               (!row.value(QStringLiteral("cellEnabled")).toBool() ||
                !row.value(QStringLiteral("tileEnabled")).toBool());
    });
    // A file that lost its row, through a new search or the row cap, counts as no longer blocked,
    // so its explanation goes as well.
    if (!explainedFile_.isEmpty() && !stillBlocked) {
        explainedFile_.clear();
        Q_EMIT explainedFileChanged();
    }
    // Searches the rows shown, not all records: a notice for a record past the cap leaves this
    // false, and the line above the cards keeps it.
    noticeOnCard_ = model_ && !ai_->noticeRecord().isEmpty() &&
                    std::any_of(recordRows.begin(), recordRows.end(), [this](const QVariantMap& row) {
                        return row.value(QStringLiteral("id")).toString() == ai_->noticeRecord();
                    });
    records_.update(recordRows);
    files_.update(fileRows);
    // Emitted even when the rows came out equal, since the quota and pause lines depend on the
    // clock and bindings read them again on this signal.
    Q_EMIT listsChanged();
}

bool AIWorkbenchState::showsRecordsHint() const {
    return AIWorkbenchChoices::showsRecordsHint(std::size_t(recordCount_));
}

bool AIWorkbenchState::showsFilesHint() const {
    return AIWorkbenchChoices::showsFilesHint(std::size_t(fileCount_));
}

QString AIWorkbenchState::quotaLine() const {
    return model_ ? AIWorkbenchChoices::quotaLine(ai_->state(), model_->now()) : QString();
}

QString AIWorkbenchState::setupHint() const {
    return model_ ? AIWorkbenchChoices::setupHint(ai_->state(), ai_->hasKey()).value_or(QString()) : QString();
}

QString AIWorkbenchState::pauseLine() const {
    return model_ ? AIWorkbenchChoices::pauseLine(ai_->state(), model_->now()).value_or(QString()) : QString();
}

QString AIWorkbenchState::busyText() {
    return AIWorkbenchChoices::blockText(AIWorkbenchChoices::CellBlock::aiBusy, AIState(), Instant());
}

// Uses model_ without a check, so callers make sure it is set: update() calls this inside its
// model_ branch, prepare() after its early return. One instant serves both calls, so the reason
// and its text agree on the time.
QString AIWorkbenchState::blockText(const FileRecord& file) const {
    const Instant now = model_->now();
    const auto block = AIWorkbenchChoices::cellBlock(file, ai_->busy(), ai_->hasKey(), ai_->state(), now);
    return block ? AIWorkbenchChoices::blockText(*block, ai_->state(), now) : QString();
}

void AIWorkbenchState::prepare(const QString& fileId, bool attachExport) {
    if (!model_) return;
    const auto found =
        std::find_if(listed_.begin(), listed_.end(), [&](const FileRecord& file) { return file.id() == fileId; });
    if (found == listed_.end()) return;
    // Asked again at the click: a pause may have ended since the cells were last worked out. A tile
    // for a file Kivo makes no preview of says why too; attaching an export stays open for it.
    const bool blocked = !blockText(*found).isEmpty() || (!attachExport && !AIWorkbenchChoices::tileEnabled(*found));
    // A click that goes through empties the explanation, whichever file it belonged to.
    const QString explained = blocked ? fileId : QString();
    if (explained != explainedFile_) {
        explainedFile_ = explained;
        Q_EMIT explainedFileChanged();
    }
    // explainedFile_ has to be set before this update, which refreshes rows that may still show
    // the cell as open and then keeps the explanation only if the file's row is blocked.
    if (blocked) {
        update();
    } else {
        ai_->prepare(*found, attachExport);
    }
}

void AIWorkbenchState::stopAutomatic() {
    if (!model_) return;
    ai_->cancel();
    ai_->setSwitch(QStringLiteral("automatic"), false);
}

// The id is parsed but not looked up among the listed records, so the AI feature may receive one
// whose card has since left the list; the three actions below work the same way.
void AIWorkbenchState::rename(const QString& recordId, const QString& name) {
    if (const std::optional<Uuid> id = parseUuid(recordId); id && model_) {
        ai_->prepareRename(*id, name);
    }
}

void AIWorkbenchState::acceptProject(const QString& recordId) {
    if (const std::optional<Uuid> id = parseUuid(recordId); id && model_) {
        ai_->acceptProject(*id);
    }
}

void AIWorkbenchState::dismiss(const QString& recordId) {
    if (const std::optional<Uuid> id = parseUuid(recordId); id && model_) {
        ai_->dismiss(*id);
    }
}

void AIWorkbenchState::retry(const QString& recordId) {
    if (const std::optional<Uuid> id = parseUuid(recordId); id && model_) {
        ai_->retry(*id);
    }
}

} // namespace kivo

#include "moc_ai_workbench_state.cpp"
