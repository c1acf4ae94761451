#pragma once

#include "app/pages/shared/followed.h"
#include "app/pages/studio/studio_collections.h"
#include "app/pages/studio/studio_document.h"
#include "app/pages/studio/studio_fields.h"
#include "app/pages/studio/studio_files.h"
#include "app/pages/studio/studio_handoff.h"
#include "app/pages/studio/studio_inspector.h"
#include "app/pages/studio/studio_naming.h"
#include "app/pages/studio/studio_page_rules.h"
#include "app/pages/studio/studio_page_rules_document.h"
#include "app/pages/studio/studio_rule_set.h"
#include "app/view_model/kivo_view_model.h"

#include <QObject>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <tuple>
#include <vector>

namespace kivo {

// The studio page: which project and folder it shows, the toolbox, the fields the page starts from
// whenever it is shown and the file lists every tool works on. Made by the page and living as long as
// it is shown; what must outlive it goes into the view model's session. Each panel and tool is a part
// of its own, which the view that shows it binds to: the file list with its filters and selection, the
// preview pane, the naming fields, and the references, delivery and rules tools. All parts work on the
// page's one set of fields (StudioFields); each is handed, besides, only what it shows and acts
// through: the studio document, the view model's features the page follows, a sibling part.
//
// Derived values are recomputed whenever a field or the view model changes. The four reactions (the
// session text saves the session, numbering switched on, an inline rename that moved on, a changed
// file list) run after a real change only, never for the values the page started from: the view
// model announces equal assignments too, so each compares with the last value it saw. Inside one of
// the page's actions they wait until the action is done.
class StudioPage : public QObject {
    Q_OBJECT

    Q_PROPERTY(kivo::KivoViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)

    // Ids are texts (upper-case UUIDs, paths), empty for none.
    Q_PROPERTY(QString projectID READ projectIDText NOTIFY fieldsChanged)
    Q_PROPERTY(QString folderPath READ folderPath NOTIFY fieldsChanged)
    Q_PROPERTY(bool showsTools READ showsTools WRITE setShowsTools NOTIFY fieldsChanged)

    Q_PROPERTY(int recordCount READ recordCount NOTIFY derivedChanged)
    Q_PROPERTY(QStringList folderOptions READ folderOptions NOTIFY derivedChanged)
    // The chosen project's stored colour value (ProjectColors.display draws it), empty for none.
    Q_PROPERTY(QString activeFolderColor READ activeFolderColor NOTIFY derivedChanged)
    // A project is chosen and its inventory has not arrived.
    Q_PROPERTY(bool waitsForInventory READ waitsForInventory NOTIFY derivedChanged)
    Q_PROPERTY(QString rootPath READ rootPath NOTIFY derivedChanged)
    Q_PROPERTY(QString folder READ folderText NOTIFY derivedChanged)

    // The parts.
    Q_PROPERTY(kivo::StudioFiles* files READ files CONSTANT)
    Q_PROPERTY(kivo::StudioInspector* inspector READ inspector CONSTANT)
    Q_PROPERTY(kivo::StudioNaming* naming READ naming CONSTANT)
    Q_PROPERTY(kivo::StudioCollections* collections READ collections CONSTANT)
    Q_PROPERTY(kivo::StudioHandoff* handoff READ handoff CONSTANT)
    Q_PROPERTY(kivo::StudioRuleSet* ruleSet READ ruleSet CONSTANT)

public:
    explicit StudioPage(QObject* parent = nullptr);
    // A page that goes while shown is left first.
    ~StudioPage() override;

    KivoViewModel* viewModel() const { return model_; }
    void setViewModel(KivoViewModel* model);

    const StudioPageRules::Fields& fields() const { return fields_.get(); }

    // The derived values, as of the last change.
    const std::vector<FileRecord>& records() const { return records_; }
    const std::vector<FileRecord>& scopedRecords() const { return scoped_; }
    const std::vector<FileRecord>& filtered() const { return filtered_; }
    const std::vector<FileRecord>& selection() const { return selection_; }
    const std::optional<FileRecord>& previewFile() const { return preview_; }
    const std::optional<FilePath>& root() const { return root_; }
    const std::optional<FilePath>& folder() const { return folder_; }
    const QStringList& folderOptions() const { return folderOptions_; }
    FolderNamingRule currentRule() const { return fields_.currentRule(); }
    const std::vector<DeliveryItem>& checklist() const { return checklist_; }
    QString activeFolderColor() const { return activeFolderColor_.value_or(QString()); }
    QString sessionText() const { return StudioPageRules::sessionText(fields_.get()); }
    // The recent operations the timeline lists, the last one first.
    const std::vector<JournalEntry>& recentOperations() const { return recentOperations_; }
    // The handoff check of the current inventory.
    const StudioPageRules::HandoffCheck& handoffCheck() const { return handoffCheck_; }

    int recordCount() const { return int(records_.size()); }
    bool waitsForInventory() const;
    QString rootPath() const { return root_ ? root_->path() : QString(); }
    QString folderText() const { return folder_ ? folder_->path() : QString(); }

    // The page's actions.
    void selectProject(const std::optional<Uuid>& projectID);
    Q_INVOKABLE void selectProjectById(const QString& projectID);
    Q_INVOKABLE void selectFolder(const QString& path);
    void loadRule(const FilePath& folder);
    // The project strip's refresh button: the selection goes and the inventory is loaded again.
    Q_INVOKABLE void refresh();
    // The page comes on screen, and leaves it (the session is saved and a duplicate search stops,
    // its results kept). Leaving twice leaves once.
    Q_INVOKABLE void appear();
    Q_INVOKABLE void disappear();
    // The toolbox and the header: the tool with this raw value; the toolbox closes.
    Q_INVOKABLE void chooseTool(const QString& section);

    QString projectIDText() const { return fields_->projectID ? uuidText(*fields_->projectID) : QString(); }
    const QString& folderPath() const { return fields_->folderPath; }
    bool showsTools() const { return fields_->showsTools; }
    void setShowsTools(bool on);

    StudioFiles* files() { return &files_; }
    StudioInspector* inspector() { return &inspector_; }
    StudioNaming* naming() { return &naming_; }
    StudioCollections* collections() { return &collections_; }
    StudioHandoff* handoff() { return &handoff_; }
    StudioRuleSet* ruleSet() { return &ruleSet_; }

Q_SIGNALS:
    void viewModelChanged();
    // The studio document as the references, delivery and rules tools show it.
    void documentChanged();
    void fieldsChanged();
    void derivedChanged();
    void recentOperationsChanged();
    // What renaming by the naming fields shows.
    void namingChanged();

private:
    // The session the view model keeps for the page: saved as the fields change and as the page
    // leaves the screen, taken back as it comes on.
    void persistSession();
    void restoreSession();
    // The naming fields from `rule`, numbering on from `next`.
    void takeRule(const FolderNamingRule& rule, std::int64_t next);
    std::optional<Project> chosenProject() const;
    // A file was opened for the preview: its folder's naming rule is taken and the session saved.
    void previewChosen();
    // Passes on the fields' announcements as the page's own.
    void announceFields();

    // Recomputes the derived values, then runs the reactions unless an action holds them back.
    void changed();
    void recompute();
    void react();

    void updateRecentOperations();
    void numberingSwitched();
    void renameAdvanced();
    void filesChanged();

    Followed<KivoViewModel> model_{this};
    // The view model's features the page and its parts act through, followed with it.
    Followed<HandoffFeature> handoffFeature_{this};
    Followed<HistoryFeature> history_{this};
    Followed<StudioRenameFeature> renames_{this};
    Followed<TrashFeature> trash_{this};
    Followed<GroupingFeature> grouping_{this};
    bool shown_ = false;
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
    std::optional<Project> project_;
    QStringList folderOptions_;
    std::vector<DeliveryItem> checklist_;
    std::optional<QString> activeFolderColor_;
    std::vector<JournalEntry> recentOperations_;
    // The journal the folded destination names were made for.
    std::vector<JournalEntry> foldedHistory_;
    std::vector<QString> foldedDestinations_;

    // The document tools follow the view model's document, inventory and history, and the fields the
    // tools show, through documentChanged; the handoff check is counted once per inventory.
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

    StudioFields fields_{
        {records_, filtered_, selection_, preview_, folder_, project_, recentOperations_, handoffCheck_}, this};
    StudioDocument document_{model_};

    StudioFiles files_{fields_, renames_, grouping_, [this] { previewChosen(); }};
    StudioInspector inspector_{fields_, naming_, document_, renames_, trash_};
    StudioNaming naming_{fields_, renames_};
    StudioCollections collections_{fields_, document_, files_};
    StudioHandoff handoff_{fields_, document_, handoffFeature_};
    StudioRuleSet ruleSet_{fields_, document_};
};

} // namespace kivo
