#pragma once

#include "app/pages/shared/followed.h"
#include "app/view_model/ai_workbench_choices.h"
#include "app/view_model/keyed_list_model.h"
#include "app/view_model/kivo_view_model.h"

#include <QObject>
#include <QString>

#include <vector>

namespace kivo {

// The studio's online-AI tool's own state: the file search and whether dismissed advice is listed,
// both starting afresh each time the tool is shown, and the two lists it shows, worked out again
// whenever the view model publishes anything they read. The lists follow by key, so a card keeps its
// typed name and a cell its thumbnail across snapshots. The tool's actions go through here to the
// view model, by the ids its rows carry.
class AIWorkbenchState : public QObject {
    Q_OBJECT

    Q_PROPERTY(kivo::KivoViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY searchChanged)
    Q_PROPERTY(bool showDismissed READ showDismissed WRITE setShowDismissed NOTIFY showDismissedChanged)

    // Rows of AIWorkbenchChoices::recordRow (the newest 20) and fileRow (the first 40), and how long
    // the whole lists are.
    Q_PROPERTY(kivo::KeyedListModel* records READ records CONSTANT)
    Q_PROPERTY(kivo::KeyedListModel* files READ files CONSTANT)
    Q_PROPERTY(int recordCount READ recordCount NOTIFY listsChanged)
    Q_PROPERTY(int fileCount READ fileCount NOTIFY listsChanged)
    Q_PROPERTY(bool showsRecordsHint READ showsRecordsHint NOTIFY listsChanged)
    Q_PROPERTY(bool showsFilesHint READ showsFilesHint NOTIFY listsChanged)
    // The status lines at the view model's clock; the pause line is empty for none.
    Q_PROPERTY(QString quotaLine READ quotaLine NOTIFY listsChanged)
    // AIWorkbenchChoices::setupHint, empty for none.
    Q_PROPERTY(QString setupHint READ setupHint NOTIFY listsChanged)
    Q_PROPERTY(QString pauseLine READ pauseLine NOTIFY listsChanged)
    // The file whose blocked cell (or dimmed tile) was last clicked, by path: its cell says why it
    // cannot send (its row's blockText, else its tileText) for as long as it stays so. Empty for none.
    Q_PROPERTY(QString explainedFile READ explainedFile NOTIFY explainedFileChanged)
    // Whether the online-AI notice answers the retry of a listed card, which then shows it in place of
    // the line above the cards.
    Q_PROPERTY(bool noticeOnCard READ noticeOnCard NOTIFY listsChanged)
    // Why a card's retry waits while a request is prepared or out.
    Q_PROPERTY(QString busyText READ busyText CONSTANT)

public:
    explicit AIWorkbenchState(QObject* parent = nullptr);

    KivoViewModel* viewModel() const { return model_; }
    void setViewModel(KivoViewModel* model);
    const QString& search() const { return search_; }
    void setSearch(const QString& search);
    bool showDismissed() const { return showDismissed_; }
    void setShowDismissed(bool show);

    KeyedListModel* records() { return &records_; }
    KeyedListModel* files() { return &files_; }
    int recordCount() const { return recordCount_; }
    int fileCount() const { return fileCount_; }
    bool showsRecordsHint() const;
    bool showsFilesHint() const;
    QString quotaLine() const;
    QString setupHint() const;
    QString pauseLine() const;

    const QString& explainedFile() const { return explainedFile_; }
    bool noticeOnCard() const { return noticeOnCard_; }
    static QString busyText();

    // A file cell: prepares a request for the listed file with the path `fileId`, with an attached
    // export when `attachExport`; a cell that cannot send now is explained instead. A path no longer
    // listed does nothing.
    Q_INVOKABLE void prepare(const QString& fileId, bool attachExport);
    // "Dừng gửi tự động": stops the running task, then stores the configuration with the automatic
    // mode off (without the folders no longer granted, which the engine would refuse).
    Q_INVOKABLE void stopAutomatic();
    // A card's answers, by the record's id as text; a text that is no id does nothing. The name is
    // handed on exactly as typed.
    Q_INVOKABLE void rename(const QString& recordId, const QString& name);
    Q_INVOKABLE void acceptProject(const QString& recordId);
    Q_INVOKABLE void dismiss(const QString& recordId);
    Q_INVOKABLE void retry(const QString& recordId);

Q_SIGNALS:
    void viewModelChanged();
    void searchChanged();
    void showDismissedChanged();
    void listsChanged();
    void explainedFileChanged();

private:
    void update();
    // Why the file's cell cannot send now, empty when it can.
    QString blockText(const FileRecord& file) const;

    Followed<KivoViewModel> model_{this};
    // The view model's online AI and name suggestions, followed with it.
    Followed<OnlineAIFeature> ai_{this};
    Followed<NameSuggestionsFeature> names_{this};
    QString search_;
    bool showDismissed_ = false;
    QString explainedFile_;
    KeyedListModel records_{AIWorkbenchChoices::recordRoles, this};
    KeyedListModel files_{AIWorkbenchChoices::fileRoles, this};
    int recordCount_ = 0;
    int fileCount_ = 0;
    bool noticeOnCard_ = false;
    // Every file of the last update, for the cells' actions.
    std::vector<FileRecord> listed_;
};

} // namespace kivo
