#pragma once

#include "app/pages/followed.h"
#include "app/pages/studio_page_rules.h"
#include "app/pages/studio_page_rules_document.h"
#include "app/pages/studio_rename_rules.h"
#include "app/view_model/kivo_view_model.h"

#include <QObject>
#include <QStringList>
#include <QVariant>

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

namespace kivo {

// The studio page's own state: the fields the page starts from whenever it is shown, the file lists
// every tool works on, and the page's actions over the view model. Made by the page and living as
// long as it is shown; what must outlive it goes into the view model's session.
//
// Derived values are recomputed whenever a field or the view model changes. The four reactions (the
// session text saves the session, numbering switched on, an inline rename that moved on, a changed
// file list) run after a real change only, never for the values the page started from: the view
// model announces equal assignments too, so each compares with the last value it saw. Inside one of
// the page's actions they wait until the action is done.
class StudioPageState : public QObject {
    Q_OBJECT

    Q_PROPERTY(kivo::KivoViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)

    // The page's fields. Ids are texts (upper-case UUIDs, file paths), empty for none; the filter,
    // period and category are raw values, and a text that names none changes nothing.
    Q_PROPERTY(QString projectID READ projectIDText NOTIFY fieldsChanged)
    Q_PROPERTY(QString folderPath READ folderPath NOTIFY fieldsChanged)
    Q_PROPERTY(QString quickFilter READ quickFilterName WRITE setQuickFilterName NOTIFY fieldsChanged)
    Q_PROPERTY(bool inlineExpanded READ inlineExpanded WRITE setInlineExpanded NOTIFY fieldsChanged)
    Q_PROPERTY(bool inspectorDetails READ inspectorDetails WRITE setInspectorDetails NOTIFY fieldsChanged)
    Q_PROPERTY(bool showsTools READ showsTools WRITE setShowsTools NOTIFY fieldsChanged)
    Q_PROPERTY(bool showsFilters READ showsFilters WRITE setShowsFilters NOTIFY fieldsChanged)
    Q_PROPERTY(bool reachedEnd READ reachedEnd WRITE setReachedEnd NOTIFY fieldsChanged)
    Q_PROPERTY(QVariantMap keepers READ keepersMap WRITE setKeepersMap NOTIFY fieldsChanged)
    Q_PROPERTY(QString previewID READ previewIDText WRITE setPreviewIDText NOTIFY fieldsChanged)
    Q_PROPERTY(QString period READ periodName WRITE setPeriodName NOTIFY fieldsChanged)
    Q_PROPERTY(QString search READ search WRITE setSearch NOTIFY fieldsChanged)
    // A number to QML, which has no 64-bit integers; whole megabytes are exact far beyond any size.
    Q_PROPERTY(double minimumMB READ minimumMBNumber WRITE setMinimumMBNumber NOTIFY fieldsChanged)
    Q_PROPERTY(QStringList selected READ selectedList WRITE setSelectedList NOTIFY fieldsChanged)
    Q_PROPERTY(QString collectionID READ collectionIDText WRITE setCollectionIDText NOTIFY fieldsChanged)
    Q_PROPERTY(QString collectionName READ collectionName WRITE setCollectionName NOTIFY fieldsChanged)
    Q_PROPERTY(QString checklistLabel READ checklistLabel WRITE setChecklistLabel NOTIFY fieldsChanged)
    Q_PROPERTY(QString ruleExtension READ ruleExtension WRITE setRuleExtension NOTIFY fieldsChanged)
    Q_PROPERTY(QString ruleCategory READ ruleCategoryName WRITE setRuleCategoryName NOTIFY fieldsChanged)
    Q_PROPERTY(QString renameJob READ renameJob WRITE setRenameJob NOTIFY fieldsChanged)
    Q_PROPERTY(QString renamePurpose READ renamePurpose WRITE setRenamePurpose NOTIFY fieldsChanged)
    Q_PROPERTY(QString renameDetail READ renameDetail WRITE setRenameDetail NOTIFY fieldsChanged)
    Q_PROPERTY(qint64 start READ start WRITE setStart NOTIFY fieldsChanged)
    // `start` as a number for QML, which has no 64-bit integers; exact far beyond any running number.
    Q_PROPERTY(double startNumber READ startNumber WRITE setStartNumber NOTIFY fieldsChanged)
    Q_PROPERTY(bool autoNumber READ autoNumber WRITE setAutoNumber NOTIFY fieldsChanged)
    Q_PROPERTY(bool approveHandoff READ approveHandoff WRITE setApproveHandoff NOTIFY fieldsChanged)
    Q_PROPERTY(bool showGroupPopover READ showGroupPopover WRITE setShowGroupPopover NOTIFY fieldsChanged)
    Q_PROPERTY(QString groupFolderName READ groupFolderName WRITE setGroupFolderName NOTIFY fieldsChanged)

    // What the frame reads of the derived values.
    Q_PROPERTY(int recordCount READ recordCount NOTIFY derivedChanged)
    Q_PROPERTY(int filteredCount READ filteredCount NOTIFY derivedChanged)
    Q_PROPERTY(QStringList folderOptions READ folderOptions NOTIFY derivedChanged)
    // The chosen project's stored colour value (ProjectColors.display draws it), empty for none.
    Q_PROPERTY(QString activeFolderColor READ activeFolderColor NOTIFY derivedChanged)
    // A project is chosen and its inventory has not arrived.
    Q_PROPERTY(bool waitsForInventory READ waitsForInventory NOTIFY derivedChanged)
    Q_PROPERTY(QString rootPath READ rootPath NOTIFY derivedChanged)
    Q_PROPERTY(QString folder READ folderText NOTIFY derivedChanged)
    // The previewed file as a row of ViewRows::fileRecord, undefined for none.
    Q_PROPERTY(QVariant previewFile READ previewFileRow NOTIFY derivedChanged)
    // How many ids are selected (files outside the list included), and how many of the page's files
    // they name (the selection bar and the smart rename count these).
    Q_PROPERTY(int selectedCount READ selectedCount NOTIFY derivedChanged)
    Q_PROPERTY(int selectionCount READ selectionCount NOTIFY derivedChanged)
    // The filter button's symbol.
    Q_PROPERTY(QString filterSymbol READ filterSymbol NOTIFY derivedChanged)
    // The typed folder name is usable: "Gom tệp" is enabled.
    Q_PROPERTY(bool groupNameReady READ groupNameReady NOTIFY derivedChanged)
    // The recent operations' rows, the last one first: each its text and the folder its file went to.
    Q_PROPERTY(QVariantList recentOperations READ recentOperations NOTIFY recentOperationsChanged)

    // Renaming by the naming fields: the parts as the text fields show them (trimmed), the name they
    // give the previewed file (empty for none), the previewed file's inline plan (shown, its target
    // name, its issues, ready to run), and the batch rename tool's name and buttons.
    Q_PROPERTY(QString draftJob READ draftJob NOTIFY namingChanged)
    Q_PROPERTY(QString draftPurpose READ draftPurpose NOTIFY namingChanged)
    Q_PROPERTY(QString draftDetail READ draftDetail NOTIFY namingChanged)
    Q_PROPERTY(QString expectedName READ expectedNameText NOTIFY namingChanged)
    Q_PROPERTY(bool hasInlinePlan READ hasInlinePlan NOTIFY namingChanged)
    Q_PROPERTY(QString inlineTarget READ inlineTarget NOTIFY namingChanged)
    Q_PROPERTY(QStringList inlineIssues READ inlineIssues NOTIFY namingChanged)
    Q_PROPERTY(bool inlineReady READ inlineReadyNow NOTIFY namingChanged)
    // The previewed file is one of the page's files (not one shown from a reference collection).
    Q_PROPERTY(bool previewInRecords READ previewInRecords NOTIFY namingChanged)
    Q_PROPERTY(QString previewFolderName READ previewFolderName NOTIFY namingChanged)
    Q_PROPERTY(QString batchPreview READ batchPreviewText NOTIFY namingChanged)
    Q_PROPERTY(bool batchCanRemember READ batchCanRemember NOTIFY namingChanged)
    Q_PROPERTY(bool batchCanReview READ batchCanReview NOTIFY namingChanged)
    // The references, delivery and rules tools: what they show of the studio document, read afresh
    // each time they are drawn (studio_page_state_document.cpp). Rows are plain maps.
    // Collections as { id, name } in stored order; the chosen one exists; its links as file rows
    // (ViewRows::fileRecord) with `focused`.
    Q_PROPERTY(QVariantList collections READ collectionRows NOTIFY documentChanged)
    Q_PROPERTY(bool hasCollection READ hasCollection NOTIFY documentChanged)
    Q_PROPERTY(QVariantList links READ linkRows NOTIFY documentChanged)
    Q_PROPERTY(bool collectionNameReady READ collectionNameReady NOTIFY fieldsChanged)
    // The chosen project's checklist as { id, label, checked }.
    Q_PROPERTY(QVariantList checklistItems READ checklistRows NOTIFY documentChanged)
    Q_PROPERTY(bool checklistLabelReady READ checklistLabelReady NOTIFY fieldsChanged)
    Q_PROPERTY(QString handoffSummary READ handoffSummary NOTIFY documentChanged)
    Q_PROPERTY(QString handoffMessage READ handoffMessage NOTIFY documentChanged)
    Q_PROPERTY(bool canReviewHandoff READ canReviewHandoff NOTIFY documentChanged)
    // The handoff history newest first as { title, destination, error (translated, empty for none) },
    // and the export grants as ViewRows::grant rows.
    Q_PROPERTY(QVariantList handoffRows READ handoffRows NOTIFY documentChanged)
    Q_PROPERTY(QVariantList exportGrants READ exportGrantRows NOTIFY documentChanged)
    // The chosen project's rules as { extension, text } in plain-text order of the extension.
    Q_PROPERTY(QVariantList rules READ ruleRowList NOTIFY documentChanged)
    Q_PROPERTY(int minimumWidth READ minimumWidth NOTIFY documentChanged)
    Q_PROPERTY(int minimumHeight READ minimumHeight NOTIFY documentChanged)
    Q_PROPERTY(int maximumMegabytes READ maximumMegabytes NOTIFY documentChanged)

public:
    explicit StudioPageState(QObject* parent = nullptr);
    // A page that goes while shown is left first.
    ~StudioPageState() override;

    KivoViewModel* viewModel() const { return model_; }
    void setViewModel(KivoViewModel* model);

    const StudioPageRules::Fields& fields() const { return fields_; }

    // The derived values, as of the last change.
    const std::vector<FileRecord>& records() const { return records_; }
    const std::vector<FileRecord>& scopedRecords() const { return scoped_; }
    const std::vector<FileRecord>& filtered() const { return filtered_; }
    const std::vector<FileRecord>& selection() const { return selection_; }
    const std::optional<FileRecord>& previewFile() const { return preview_; }
    const std::optional<FilePath>& root() const { return root_; }
    const std::optional<FilePath>& folder() const { return folder_; }
    const QStringList& folderOptions() const { return folderOptions_; }
    FolderNamingRule currentRule() const { return StudioPageRules::currentRule(fields_); }
    const std::vector<DeliveryItem>& checklist() const { return checklist_; }
    QString activeFolderColor() const { return activeFolderColor_.value_or(QString()); }
    QString sessionText() const { return StudioPageRules::sessionText(fields_); }

    int recordCount() const { return int(records_.size()); }
    int filteredCount() const { return int(filtered_.size()); }
    bool waitsForInventory() const;
    QString rootPath() const { return root_ ? root_->path() : QString(); }
    QString folderText() const { return folder_ ? folder_->path() : QString(); }
    QVariant previewFileRow() const;

    // The page's actions.
    void selectProject(const std::optional<Uuid>& projectID);
    Q_INVOKABLE void selectProjectById(const QString& projectID);
    Q_INVOKABLE void selectFolder(const QString& path);
    void loadRule(const FilePath& folder);
    Q_INVOKABLE void persistSession();
    Q_INVOKABLE void restoreSession();
    // The project strip's refresh button: the selection goes and the inventory is loaded again.
    Q_INVOKABLE void refresh();
    // The page comes on screen, and leaves it (the session is saved and a duplicate search stops,
    // its results kept). Leaving twice leaves once.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    // The toolbox and the header: the tool with this raw value; the toolbox closes.
    Q_INVOKABLE void chooseTool(const QString& section);

    // The filter bar. The kind menu, the current kind too: the kind, an empty selection and the first
    // file of the new list in the preview. "Đặt lại": period, size and kind back to all; the search,
    // selection and preview stay.
    Q_INVOKABLE void chooseKind(const QString& kind);
    Q_INVOKABLE void resetFilters();
    // A file grid's tile opened, or its box ticked or unticked.
    Q_INVOKABLE void openFile(const QString& id);
    Q_INVOKABLE void checkFile(const QString& id, bool checked);
    // Select all and its reverse over one list.
    void selectAll(const std::vector<FileRecord>& records);
    void deselectAll(const std::vector<FileRecord>& records);
    // The smart rename of the selection, for the chosen project.
    Q_INVOKABLE void smartRename();
    // Grouping: the popover opens with a fresh proposed name; "Gom tệp" moves the whole selection into
    // the new folder and closes the popover, whatever comes of it.
    Q_INVOKABLE void openGroupPopover();
    Q_INVOKABLE void groupSelection();

    // Renaming by the naming fields. A part typed into a field: it is stored as typed, the other two
    // trimmed, and `start` goes to the next free number of the new name in the folder in question.
    void draftField(StudioRenameRules::RulePart part, const QString& text);
    Q_INVOKABLE void draftField(const QString& part, const QString& text);
    // The inline plan of the file under the current rule (nothing without a project); Return and the
    // confirm button run it when ready, else review again; the file after it in the list.
    void reviewSingle(const FileRecord& file);
    void submitInline(const FileRecord& file);
    std::optional<QString> nextID(const FileRecord& file) const;
    std::optional<QString> expectedName(const FileRecord& file) const;
    bool inlineReady(const FileRecord& file) const;
    // The preview panel's buttons, for the previewed file.
    Q_INVOKABLE void reviewPreview();
    Q_INVOKABLE void submitPreview();
    Q_INVOKABLE void openPreview();
    Q_INVOKABLE void trashPreview();
    Q_INVOKABLE void undoLastTrash();
    // "Nâng cao" and "Chi tiết": each toggles its mode and leaves the other.
    Q_INVOKABLE void toggleAdvanced();
    Q_INVOKABLE void toggleDetails();
    // The batch rename tool: remember the rule for the chosen folder; the selection's plan for review.
    Q_INVOKABLE void rememberFolderRule();
    Q_INVOKABLE void reviewBatch();
    StudioRenameRules::BatchRename batchRename() const;
    Q_INVOKABLE static double imageAreaHeight(double offered, bool canUndoTrash) {
        return StudioRenameRules::imageAreaHeight(offered, canUndoTrash);
    }

    QString draftJob() const { return currentRule().job; }
    QString draftPurpose() const { return currentRule().purpose; }
    QString draftDetail() const { return currentRule().detail; }
    QString expectedNameText() const;
    bool hasInlinePlan() const;
    QString inlineTarget() const;
    QStringList inlineIssues() const;
    bool inlineReadyNow() const { return preview_ && inlineReady(*preview_); }
    bool previewInRecords() const;
    QString previewFolderName() const;
    QString batchPreviewText() const { return batchRename().preview.value_or(QString()); }
    bool batchCanRemember() const { return batchRename().canRemember; }
    bool batchCanReview() const { return batchRename().canReview; }

    int selectedCount() const { return int(fields_.selected.size()); }
    int selectionCount() const { return int(selection_.size()); }
    QString filterSymbol() const { return StudioPageRules::filterSymbol(fields_.period, fields_.minimumMB); }
    bool groupNameReady() const { return StudioPageRules::groupName(fields_.groupFolderName).has_value(); }
    const QVariantList& recentOperations() const { return recentOperations_; }

    // Field setters.
    QString projectIDText() const { return fields_.projectID ? uuidText(*fields_.projectID) : QString(); }
    const QString& folderPath() const { return fields_.folderPath; }
    QString quickFilterName() const;
    void setQuickFilter(QuickFileFilter filter);
    void setQuickFilterName(const QString& name);
    bool inlineExpanded() const { return fields_.inlineExpanded; }
    void setInlineExpanded(bool on);
    bool inspectorDetails() const { return fields_.inspectorDetails; }
    void setInspectorDetails(bool on);
    bool showsTools() const { return fields_.showsTools; }
    void setShowsTools(bool on);
    bool showsFilters() const { return fields_.showsFilters; }
    void setShowsFilters(bool on);
    bool reachedEnd() const { return fields_.reachedEnd; }
    void setReachedEnd(bool on);
    QVariantMap keepersMap() const;
    void setKeepersMap(const QVariantMap& keepers);
    QString previewIDText() const { return fields_.previewID.value_or(QString()); }
    void setPreviewID(std::optional<QString> id);
    void setPreviewIDText(const QString& id);
    QString periodName() const;
    void setPeriod(TimelinePeriod period);
    void setPeriodName(const QString& name);
    const QString& search() const { return fields_.search; }
    void setSearch(const QString& text);
    qint64 minimumMB() const { return fields_.minimumMB; }
    void setMinimumMB(qint64 megabytes);
    double minimumMBNumber() const { return double(fields_.minimumMB); }
    void setMinimumMBNumber(double megabytes);
    QStringList selectedList() const;
    void setSelected(std::set<QString> ids);
    void setSelectedList(const QStringList& ids);
    QString collectionIDText() const { return fields_.collectionID ? uuidText(*fields_.collectionID) : QString(); }
    void setCollectionIDText(const QString& id);
    const QString& collectionName() const { return fields_.collectionName; }
    void setCollectionName(const QString& text);
    const QString& checklistLabel() const { return fields_.checklistLabel; }
    void setChecklistLabel(const QString& text);
    const QString& ruleExtension() const { return fields_.ruleExtension; }
    void setRuleExtension(const QString& text);
    QString ruleCategoryName() const;
    void setRuleCategoryName(const QString& name);
    const QString& renameJob() const { return fields_.renameJob; }
    void setRenameJob(const QString& text);
    const QString& renamePurpose() const { return fields_.renamePurpose; }
    void setRenamePurpose(const QString& text);
    const QString& renameDetail() const { return fields_.renameDetail; }
    void setRenameDetail(const QString& text);
    qint64 start() const { return fields_.start; }
    void setStart(qint64 number);
    double startNumber() const { return double(fields_.start); }
    void setStartNumber(double number);
    bool autoNumber() const { return fields_.autoNumber; }
    void setAutoNumber(bool on);
    bool approveHandoff() const { return fields_.approveHandoff; }
    void setApproveHandoff(bool on);
    bool showGroupPopover() const { return fields_.showGroupPopover; }
    void setShowGroupPopover(bool on);
    const QString& groupFolderName() const { return fields_.groupFolderName; }
    void setGroupFolderName(const QString& text);

    // The references, delivery and rules tools (studio_page_state_document.cpp). Each edit of the
    // studio document hands one changed copy of the view model's document to saveStudio.
    Q_INVOKABLE void createCollection();
    Q_INVOKABLE void addLinks();
    Q_INVOKABLE void removeLink(const QString& fileID);
    Q_INVOKABLE void removeCollection();
    Q_INVOKABLE void openLink(const QString& fileID);
    Q_INVOKABLE void addChecklistItem();
    Q_INVOKABLE void setItemChecked(const QString& itemID, bool checked);
    Q_INVOKABLE void removeChecklistItem(const QString& itemID);
    Q_INVOKABLE void removeExportGrant(const QString& grantID);
    // "Duyệt và tạo ZIP…" opens the confirmation; its buttons close it, the first one asking for the
    // export folder and the archive.
    Q_INVOKABLE void reviewHandoff();
    Q_INVOKABLE void confirmHandoff();
    Q_INVOKABLE void cancelHandoff();
    Q_INVOKABLE void saveRule();
    Q_INVOKABLE void removeRule(const QString& extension);
    // A stepper of the image requirements: "minimumWidth", "minimumHeight" or "maximumMegabytes".
    Q_INVOKABLE void setImageLimit(const QString& limit, double value);

    QVariantList collectionRows() const;
    bool hasCollection() const;
    QVariantList linkRows() const;
    bool collectionNameReady() const;
    QVariantList checklistRows() const;
    bool checklistLabelReady() const;
    QString handoffSummary() const;
    QString handoffMessage() const;
    bool canReviewHandoff() const;
    QVariantList handoffRows() const;
    QVariantList exportGrantRows() const;
    QVariantList ruleRowList() const;
    int minimumWidth() const;
    int minimumHeight() const;
    int maximumMegabytes() const;

Q_SIGNALS:
    void viewModelChanged();
    void documentChanged();
    void fieldsChanged();
    void derivedChanged();
    void recentOperationsChanged();
    void namingChanged();

private:
    // Holds the reactions back while an action runs; the last one to end lets them run.
    class Action;
    friend class Action;

    template <class Change>
    void update(Change change);
    // Recomputes the derived values, then runs the reactions unless an action holds them back.
    void changed();
    void recompute();
    void react();

    void updateRecentOperations();
    void numberingSwitched();
    void renameAdvanced();
    void filesChanged();
    // The folder the naming fields are for: the chosen subfolder, else the previewed file's folder.
    std::optional<FilePath> folderInQuestion() const;
    std::optional<QString> firstFilteredId() const;
    std::int64_t nextNumber(const FolderNamingRule& rule, const FilePath& folder) const;
    std::optional<Project> chosenProject() const;

    Followed<KivoViewModel> model_{this};
    // The view model's handoff and history, followed with it.
    Followed<HandoffFeature> handoff_{this};
    Followed<HistoryFeature> history_{this};
    Followed<StudioRenameFeature> renames_{this};
    StudioPageRules::Fields fields_;
    bool shown_ = false;
    int actionDepth_ = 0;
    bool reacting_ = false;

    std::vector<FileRecord> records_;
    // The names of `records_` folded for the search, once per change of the list.
    FileInsights::FoldedNames foldedNames_;
    std::vector<FileRecord> scoped_;
    std::vector<FileRecord> filtered_;
    std::vector<FileRecord> selection_;
    std::optional<FileRecord> preview_;
    std::optional<FilePath> root_;
    std::optional<FilePath> folder_;
    QStringList folderOptions_;
    std::vector<DeliveryItem> checklist_;
    std::optional<QString> activeFolderColor_;
    QVariantList recentOperations_;
    // The journal the folded destination names were made for.
    std::vector<JournalEntry> foldedHistory_;
    std::vector<QString> foldedDestinations_;

    // The document tools' part: follows the view model's document, inventory and history, and the
    // fields the tools show, announcing documentChanged; the handoff check is counted once per
    // inventory.
    void followDocument();
    void documentFieldsChanged();
    void inventoryCounted();
    StudioPageRules::HandoffCheck handoffCheck_;
    std::vector<FileRecord> countedInventory_;
    std::tuple<std::optional<Uuid>, std::optional<Uuid>, std::optional<QString>> seenDocumentFields_;

    // What each reaction saw last.
    QString seenSessionText_;
    bool seenAutoNumber_ = false;
    std::optional<Uuid> seenRenameToken_;
    QStringList seenFingerprints_;
    // Counts the changes of `records_`, so that the fingerprints are compared only after one.
    std::uint64_t recordsVersion_ = 0;
    std::uint64_t seenRecordsVersion_ = 0;
};

} // namespace kivo
