/*
 * Keeps the page's lists in step with the view model and the shared fields, and reacts to what
 * changed. A field update or a model signal leads to changed(), which recomputes the derived
 * values, announces them and then runs the reactions. Updates recompute at once, so the actions
 * can read members such as `folder_` right after one. An action object holds the reactions back
 * until the action is done, and the `released` signal then runs them. Each reaction compares with
 * the value it saw last, so those values must be set whenever the model is exchanged.
 */
#include "app/pages/studio/studio_page.h"

#include "core/base/json_codec.h"
#include "core/base/path_rules.h"
#include "core/studio/folder_naming.h"

#include <algorithm>
#include <unordered_set>

namespace kivo {

namespace {

// How often one change may set off another reaction before the page stops following: the reactions
// settle after two or three rounds; more means they feed each other.
constexpr int reactionRounds = 8;

// Drops ids that are no longer listed: with a and b selected and the records b and c, only b
// stays.
std::set<QString> keptOf(const std::set<QString>& selected, const std::vector<FileRecord>& records) {
    std::unordered_set<QString> ids;
    ids.reserve(records.size());
    for (const FileRecord& record : records) ids.insert(record.id());
    std::set<QString> kept;
    for (const QString& id : selected) {
        if (ids.contains(id)) kept.insert(id);
    }
    return kept;
}

// Keeps the order of the list, so files that merely change places also count as a change.
QStringList fingerprints(const std::vector<FileRecord>& records) {
    QStringList list;
    list.reserve(qsizetype(records.size()));
    for (const FileRecord& record : records) list.append(record.fingerprint());
    return list;
}

} // namespace

StudioPage::StudioPage(QObject* parent) : QObject(parent) {
    connect(&fields_, &StudioFields::updated, this, &StudioPage::changed);
    connect(&fields_, &StudioFields::released, this, &StudioPage::react);
    // The naming values depend on the fields and on the derived lists alike, so either change
    // announces them.
    connect(&fields_, &StudioFields::fieldsChanged, &fields_, &StudioFields::namingChanged);
    connect(&fields_, &StudioFields::derivedChanged, &fields_, &StudioFields::namingChanged);
    followDocument();
    announceFields();
}

void StudioPage::announceFields() {
    connect(&fields_, &StudioFields::fieldsChanged, this, &StudioPage::fieldsChanged);
    connect(&fields_, &StudioFields::derivedChanged, this, &StudioPage::derivedChanged);
    connect(&fields_, &StudioFields::namingChanged, this, &StudioPage::namingChanged);
    connect(&fields_, &StudioFields::documentChanged, this, &StudioPage::documentChanged);
    connect(&fields_, &StudioFields::recentOperationsChanged, this, &StudioPage::recentOperationsChanged);
}

StudioPage::~StudioPage() {
    model_.drop();
    renames_.drop();
    disappear();
}

void StudioPage::setViewModel(KivoViewModel* model) {
    const bool changed = model_.change(model, [this](KivoViewModel* followed) {
        connectEach(followed,
                    {&KivoViewModel::filesChanged, &KivoViewModel::inventoryChanged,
                     &KivoViewModel::inventoryProjectChanged, &KivoViewModel::stateChanged,
                     &KivoViewModel::studioChanged},
                    this, &StudioPage::changed);
    });
    // The seen values below may be reset only for a real change of model; otherwise a reaction
    // still held back would be lost.
    if (!changed) return;
    handoffFeature_.change(model ? model->handoff() : nullptr, [this](HandoffFeature* followed) {
        connect(followed, &HandoffFeature::entriesChanged, this, [this] { Q_EMIT fields_.documentChanged(); });
    });
    // The features are followed before recompute() runs, because it reads `history_` whenever
    // there is a model.
    history_.change(model ? model->history() : nullptr, [this](HistoryFeature* followed) {
        connect(followed, &HistoryFeature::entriesChanged, this, &StudioPage::changed);
    });
    renames_.change(model ? model->studioRename() : nullptr, [this](StudioRenameFeature* followed) {
        connect(followed, &StudioRenameFeature::advancedChanged, this, &StudioPage::changed);
        // These signals change only what the naming tools show, so no list is recomputed and no
        // reaction runs. `advancedChanged` needs both and goes through changed().
        connectEach(followed,
                    {&StudioRenameFeature::planChanged, &StudioRenameFeature::checksChanged,
                     &StudioRenameFeature::dryRunNoticeChanged},
                    this, [this] { Q_EMIT fields_.namingChanged(); });
    });
    trash_.change(model ? model->trash() : nullptr);
    grouping_.change(model ? model->grouping() : nullptr);
    fields_.setLive(model != nullptr);
    recompute();
    // What the page starts from sets off no reaction.
    seenSessionText_ = sessionText();
    seenAutoNumber_ = fields_->autoNumber;
    seenRenameToken_ = model_ ? std::optional<Uuid>(renames_->advanced()) : std::nullopt;
    // Must come after recompute(), which fills `records_` and raises the version for the new
    // model.
    seenFingerprints_ = fingerprints(records_);
    seenRecordsVersion_ = recordsVersion_;
    // The handler from followDocument() connects the new model's document signals here and counts
    // its inventory.
    Q_EMIT viewModelChanged();
    Q_EMIT fields_.derivedChanged();
}

// The values are recomputed before the signal, so bindings read the new ones. A reaction that
// updates a field comes back through here; the inner react() then returns at once and the running
// loop picks up the change.
void StudioPage::changed() {
    recompute();
    Q_EMIT fields_.derivedChanged();
    react();
}

std::optional<Project> StudioPage::chosenProject() const {
    return model_ ? model_->project(fields_->projectID) : std::nullopt;
}

// The order matters: the root gives the folder, the folder narrows the records to `scoped_`, and
// the filters work on those. Selection and preview are looked up in the whole of `records_`, so a
// file hidden by a filter stays selected.
void StudioPage::recompute() {
    if (!model_) {
        // Emptying a list that was empty already is no change and must not raise the version.
        if (!records_.empty()) ++recordsVersion_;
        records_.clear();
        foldedNames_.clear();
        scoped_.clear();
        filtered_.clear();
        selection_.clear();
        preview_.reset();
        root_.reset();
        folder_.reset();
        folderOptions_.clear();
        checklist_.clear();
        activeFolderColor_.reset();
        project_.reset();
        updateRecentOperations();
        return;
    }
    std::vector<FileRecord> waiting;
    // The files of the classification list are gathered only while no project is chosen; otherwise
    // `waiting` stays empty.
    if (!fields_->projectID) {
        waiting.reserve(size_t(model_->files().size()));
        for (const Classification& file : model_->files()) waiting.push_back(file.file);
    }
    std::vector<FileRecord> records =
        StudioPageRules::records(waiting, model_->inventory(), model_->inventoryProject(), fields_->projectID);
    // The folded names must match `records_`, as the filter below searches through them. Both are
    // replaced together, and an equal list costs no new folding and raises no version.
    if (records != records_) {
        records_ = std::move(records);
        foldedNames_ = FileInsights::foldedNames(records_);
        ++recordsVersion_;
    }
    const std::optional<Project> project = chosenProject();
    root_ = project ? std::optional<FilePath>(project->destinationFolder) : std::nullopt;
    folder_ = StudioPageRules::folder(root_, fields_->folderPath);
    scoped_ = StudioPageRules::scoped(records_, folder_);
    filtered_ =
        StudioPageRules::filtered(scoped_, fields_->quickFilter, fields_->period, fields_->search, fields_->minimumMB,
                                  model_->now(), QTimeZone::systemTimeZone(), &foldedNames_);
    selection_ = StudioPageRules::selection(records_, fields_->selected);
    preview_ = StudioPageRules::previewFile(records_, model_->studio().collections, fields_->previewID);
    folderOptions_ = StudioPageRules::folderOptions(records_, root_);
    checklist_ = StudioPageRules::checklist(model_->studio(), fields_->projectID);
    activeFolderColor_ = project ? project->folderColor : std::nullopt;
    project_ = project;
    updateRecentOperations();
}

// Folds the destinations again only when the journal differs from the one they were made for,
// while the filters are applied on every call. The signal goes out only if the resulting list
// differs.
void StudioPage::updateRecentOperations() {
    static const std::vector<JournalEntry> none;
    const std::vector<JournalEntry>& history = model_ ? history_->entries() : none;
    if (history != foldedHistory_) {
        foldedHistory_ = history;
        foldedDestinations_ = StudioPageRules::foldedDestinations(history);
    }
    std::vector<JournalEntry> recent =
        model_ ? StudioPageRules::recentOperations(history, fields_->period, fields_->minimumMB, fields_->search,
                                                   model_->now(), QTimeZone::systemTimeZone(), &foldedDestinations_)
               : std::vector<JournalEntry>{};
    if (recent != recentOperations_) {
        recentOperations_ = std::move(recent);
        Q_EMIT fields_.recentOperationsChanged();
    }
}

// Each seen value is stored before its reaction runs, so a change the reaction makes itself is
// noticed in the next round. Switching numbering on moves `start` in round one; if that alters the
// session text, round two saves it, and the first round without a reaction ends the loop.
void StudioPage::react() {
    if (fields_.held() || reacting_ || !model_) return;
    reacting_ = true;
    for (int round = 0; round < reactionRounds; ++round) {
        bool reacted = false;
        if (const QString text = sessionText(); text != seenSessionText_) {
            seenSessionText_ = text;
            persistSession();
            reacted = true;
        }
        if (fields_->autoNumber != seenAutoNumber_) {
            seenAutoNumber_ = fields_->autoNumber;
            numberingSwitched();
            reacted = true;
        }
        if (model_ && renames_->advanced() != seenRenameToken_) {
            seenRenameToken_ = renames_->advanced();
            renameAdvanced();
            reacted = true;
        }
        if (recordsVersion_ != seenRecordsVersion_) {
            seenRecordsVersion_ = recordsVersion_;
            // A list that changed and changed back while an action held the reactions has a newer
            // version, say 6 after 4, but the same fingerprints, and then nothing is repaired.
            if (QStringList now = fingerprints(records_); now != seenFingerprints_) {
                seenFingerprints_ = std::move(now);
                filesChanged();
                reacted = true;
            }
        }
        if (!reacted) break;
    }
    reacting_ = false;
}

// Switching off leaves `start` as it is, and so does switching on without a folder in question.
void StudioPage::numberingSwitched() {
    if (!fields_->autoNumber) return;
    if (const std::optional<FilePath> folder = fields_.folderInQuestion()) {
        const std::int64_t next = fields_.nextNumber(currentRule(), *folder);
        fields_.update([&](auto& f) { f.start = next; });
    }
}

void StudioPage::renameAdvanced() {
    const WorkspaceSession& session = model_->workspace();
    // The next file is taken from the session. None there means the end of the list, and
    // `reachedEnd` then keeps filesChanged() from opening another file.
    const std::optional<QString> next = session.previewID;
    const std::set<QString> kept = keptOf(session.selected, records_);
    fields_.update([&](auto& f) {
        f.previewID = next;
        f.reachedEnd = !next.has_value();
        f.selected = kept;
    });
    // The update above has already recomputed `preview_`, so this is the rule of the next file's
    // folder.
    if (preview_) loadRule(StudioPageRules::containingFolder(*preview_));
}

// Repairs the fields in order of dependence: selection, folder, preview, then the naming rule. The
// folder goes before the preview because the first filtered file depends on it.
void StudioPage::filesChanged() {
    // Until the chosen project's own inventory is here there is nothing to repair against.
    if (fields_->projectID && model_->inventoryProject() != fields_->projectID) return;
    const std::set<QString> kept = keptOf(fields_->selected, records_);
    fields_.update([&](auto& f) { f.selected = kept; });
    if (!fields_->folderPath.isEmpty() && !folderOptions_.contains(fields_->folderPath)) {
        fields_.update([](auto& f) { f.folderPath.clear(); });
    }
    if (!fields_->reachedEnd) {
        const auto listed = [&](const QString& id) {
            return std::any_of(records_.begin(), records_.end(), [&](const FileRecord& r) { return r.id() == id; });
        };
        if (!fields_->previewID || !listed(*fields_->previewID)) {
            // A file this program renamed or moved within the list is the same file under its new name:
            // the preview stays with it instead of jumping to the first file.
            const std::optional<QString> moved =
                fields_->previewID ? StudioPageRules::movedTo(*fields_->previewID, history_->entries()) : std::nullopt;
            // The new name counts only if it is in the list; otherwise the first filtered file is
            // opened, or none if the filters leave nothing.
            const std::optional<QString> preview = moved && listed(*moved) ? moved : fields_.firstFilteredId();
            fields_.update([&](auto& f) { f.previewID = preview; });
        }
    }
    const std::optional<FilePath> folder = fields_.folderInQuestion();
    const std::optional<FolderNamingRule>& saved = model_->workspace().rule;
    // A session rule with both job and purpose wins over the folder's rule, so what was typed
    // survives a reload. If either is empty, the folder's rule is loaded instead.
    if (saved && !saved->job.isEmpty() && !saved->purpose.isEmpty()) {
        // A copy, because `saved` refers into the workspace, which saving the session replaces.
        const FolderNamingRule rule = *saved;
        // The rule's own number is used only without a folder; a saved 5 then stays 5, while with
        // a folder it is worked out again.
        takeRule(rule, folder ? fields_.nextNumber(rule, *folder) : rule.nextNumber);
    } else if (folder) {
        loadRule(*folder);
    }
}

void StudioPage::selectProject(const std::optional<Uuid>& projectID) {
    if (!model_) return;
    // Holds the reactions back, so they meet only the finished state and not the steps between.
    StudioFields::Action action(fields_);
    fields_.update([&](auto& f) { f.projectID = projectID; });
    model_->setStudioProjectID(projectID);
    fields_.update([](auto& f) {
        f.folderPath.clear();
        f.selected.clear();
        f.previewID.reset();
    });
    // Passes true, where disappear() passes false to keep the results of the search.
    model_->duplicates()->cancel(true);
    const std::optional<Project> project = chosenProject();
    // The naming fields start afresh, so nothing typed for the previous project carries over
    // except what jobOf() derives from the new one.
    fields_.update([&](auto& f) {
        f.renamePurpose.clear();
        f.renameDetail = QStringLiteral("Post");
        f.start = 1;
        f.autoNumber = false;
        f.renameJob = project ? StudioPageRules::jobOf(*project) : QString();
    });
    persistSession();
    // Comes last, after the old folder, selection and preview are gone; when the new list arrives,
    // filesChanged() works from the cleared fields.
    if (projectID) model_->loadInventory(*projectID);
}

// An empty text chooses no project, while a text that is no valid id leaves the current project in
// place.
void StudioPage::selectProjectById(const QString& projectID) {
    if (projectID.isEmpty()) {
        selectProject(std::nullopt);
    } else if (const std::optional<Uuid> id = parseUuid(projectID)) {
        selectProject(id);
    }
}

void StudioPage::selectFolder(const QString& path) {
    if (!model_) return;
    StudioFields::Action action(fields_);
    fields_.update([&](auto& f) {
        f.folderPath = path;
        f.selected.clear();
        f.previewID.reset();
        f.reachedEnd = false;
    });
    model_->duplicates()->cancel(true);
    // `folder_` already belongs to the new path here. If the path gives no folder, the naming
    // fields stay as they are.
    if (folder_) loadRule(*folder_);
    // Asked for only after the update, as the filtered list has to be that of the new folder.
    const std::optional<QString> first = fields_.firstFilteredId();
    fields_.update([&](auto& f) { f.previewID = first; });
    persistSession();
}

// Starts from the project's default rule and replaces it as a whole if one is stored under this
// project and folder. A folder outside the project's destination is ignored and the naming fields
// stay.
void StudioPage::loadRule(const FilePath& folder) {
    const std::optional<Project> project = chosenProject();
    if (!project || !PathSafety::contains(folder, project->destinationFolder)) return;
    StudioFields::Action action(fields_);
    FolderNamingRule rule = StudioPageRules::defaultRule(*project, folder, model_->state().settings);
    if (const auto& stored = model_->studio().namingRules) {
        if (const auto entry = stored->find(FolderNaming::key(project->id, folder)); entry != stored->end()) {
            rule = entry->second;
        }
    }
    // A stored rule's own number may be behind the files already named in the folder.
    takeRule(rule, fields_.nextNumber(rule, folder));
}

// The rule is loaded before saving, so the session stores the rule of the opened file's folder and
// not the one before it.
void StudioPage::previewChosen() {
    if (preview_) loadRule(StudioPageRules::containingFolder(*preview_));
    persistSession();
}

// All five fields change in one update, so no listener sees parts of two rules. `next` counts
// here, not the number inside `rule`. If this turns numbering on, numberingSwitched() works out
// `start` once more.
void StudioPage::takeRule(const FolderNamingRule& rule, std::int64_t next) {
    fields_.update([&](auto& f) {
        f.renameJob = rule.job;
        f.renamePurpose = rule.purpose;
        f.renameDetail = rule.detail;
        f.autoNumber = rule.isNumbered();
        f.start = next;
    });
}

void StudioPage::persistSession() {
    if (!model_) return;
    // Starts from the stored session, so members not set below, such as its project id, keep their
    // values.
    WorkspaceSession session = model_->workspace();
    session.folder = fields_->folderPath;
    session.filter = fields_->quickFilter;
    session.search = fields_->search;
    session.period = json::rawValue(fields_->period);
    session.minimumMB = fields_->minimumMB;
    session.selected = fields_->selected;
    session.previewID = fields_->previewID;
    session.rule = currentRule();
    model_->storeWorkspace(std::move(session));
}

void StudioPage::restoreSession() {
    if (!model_) return;
    StudioFields::Action action(fields_);
    const WorkspaceSession session = model_->workspace();
    // The project the model has chosen goes before the one in the session, which is used only when
    // the model has none.
    const std::optional<Uuid> project = model_->studioProjectID() ? model_->studioProjectID() : session.projectID;
    fields_.update([&](auto& f) {
        f.projectID = project;
        f.folderPath = session.folder;
        f.quickFilter = session.filter;
        f.search = session.search;
        f.selected = session.selected;
        f.previewID = session.previewID;
        f.period = StudioPageRules::restoredPeriod(session.period);
        f.minimumMB = StudioPageRules::restoredMinimumMB(session.minimumMB);
        // A session without a rule leaves the naming fields untouched.
        if (session.rule) {
            f.renameJob = session.rule->job;
            f.renamePurpose = session.rule->purpose;
            f.renameDetail = session.rule->detail;
            f.start = session.rule->nextNumber;
            f.autoNumber = session.rule->isNumbered();
        }
    });
    // With a project the preview is not checked yet, because its list may still be on the way;
    // filesChanged() does that. Without one the waiting files are already listed, so the first can
    // be opened at once.
    if (project) {
        model_->loadInventory(*project);
    } else if (!fields_->previewID) {
        const std::optional<QString> first = fields_.firstFilteredId();
        fields_.update([&](auto& f) { f.previewID = first; });
    }
}

// Without a project only the selection is cleared.
void StudioPage::refresh() {
    if (!model_) return;
    StudioFields::Action action(fields_);
    fields_.update([](auto& f) { f.selected.clear(); });
    if (fields_->projectID) model_->loadInventory(*fields_->projectID);
}

void StudioPage::appear() {
    shown_ = true;
    restoreSession();
}

void StudioPage::disappear() {
    // A page that was never shown must not save, or its untouched fields would overwrite the
    // stored session.
    if (!shown_) return;
    shown_ = false;
    if (!model_) return;
    persistSession();
    model_->duplicates()->cancel(false);
    model_->grouping()->dismissNotice();
}

void StudioPage::chooseTool(const QString& section) {
    if (model_) model_->setStudioSectionName(section);
    setShowsTools(false);
}

void StudioPage::followDocument() {
    connect(&fields_, &StudioFields::fieldsChanged, this, &StudioPage::documentFieldsChanged);
    connect(this, &StudioPage::viewModelChanged, this, [this] {
        if (model_) {
            for (auto signal : {&KivoViewModel::studioChanged, &KivoViewModel::inventoryProjectChanged}) {
                connect(model_, signal, this, [this] { Q_EMIT fields_.documentChanged(); });
            }
            // Does not pass straight on like the two signals above: inventoryCounted() announces
            // only an inventory that differs.
            connect(model_, &KivoViewModel::inventoryChanged, this, &StudioPage::inventoryCounted);
        }
        inventoryCounted();
        // Sent even if the inventory is equal, since another model can bring another document.
        Q_EMIT fields_.documentChanged();
    });
}

// Only these three ids matter to the document tools, so typing in the search announces nothing.
// They are stored before the signal, so a listener that changes a field is compared with the new
// values.
void StudioPage::documentFieldsChanged() {
    auto shown = std::tuple(fields_->projectID, fields_->collectionID, fields_->previewID);
    if (shown == seenDocumentFields_) return;
    seenDocumentFields_ = std::move(shown);
    Q_EMIT fields_.documentChanged();
}

void StudioPage::inventoryCounted() {
    // Every snapshot announces the inventory; the version families are worked out again only when
    // the files really changed.
    std::vector<FileRecord> inventory = model_ ? model_->inventory() : std::vector<FileRecord>{};
    if (inventory == countedInventory_) return;
    // Has to run before the move below empties `inventory`. Without a model the check is made for
    // an empty list.
    handoffCheck_ = StudioPageRules::handoffCheck(inventory);
    countedInventory_ = std::move(inventory);
    Q_EMIT fields_.documentChanged();
}

// Also true while a project is chosen and there is no model yet. filesChanged() puts off its
// repairs by the same comparison of projects.
bool StudioPage::waitsForInventory() const {
    return fields_->projectID && (!model_ || model_->inventoryProject() != fields_->projectID);
}

void StudioPage::setShowsTools(bool on) {
    fields_.update([&](auto& f) { f.showsTools = on; });
}

} // namespace kivo

#include "moc_studio_page.cpp"
