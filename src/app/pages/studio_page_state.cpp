/*
 * Holds the state of the studio page: the fields a user sets, the values derived from them and the
 * view model, and the reactions that keep both in step. A field changes through update, which
 * recomputes the derived values, sends the signals and then calls react. The reactions compare the
 * present state with the values last seen, and may change fields again. A method that makes
 * several changes holds an Action, so that reactions wait for its end while the derived values
 * stay current between its steps. The session is written to the model's workspace and read back
 * from it.
 */
#include "app/pages/studio_page_state.h"

#include "app/view_model/view_rows.h"
#include "core/base/json_codec.h"
#include "core/base/path_rules.h"
#include "core/studio/folder_naming.h"

#include <algorithm>
#include <cmath>
#include <unordered_set>

namespace kivo {

namespace {

// How often one change may set off another reaction before the page stops following: the reactions
// settle after two or three rounds; more means they feed each other.
constexpr int reactionRounds = 8;

// Puts the record ids in a hash set first, so that each selected id costs one lookup instead of a
// walk through the files. An empty list of records keeps nothing.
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

// A number from QML as a whole 64-bit number: kept inside the 64-bit range before the conversion,
// which is undefined outside it, and `whenNaN` for NaN.
qint64 wholeNumber(double value, qint64 whenNaN) {
    // 9.0e18 lies below the largest qint64, about 9.22e18, so the cast stays in range even though
    // a double cannot hold that limit exactly. The cast cuts toward zero: 2.9 becomes 2.
    return std::isnan(value) ? whenNaN : qint64(std::clamp(value, -9.0e18, 9.0e18));
}

// Keeps the order of the records, so the same files in another order compare as different.
QStringList fingerprints(const std::vector<FileRecord>& records) {
    QStringList list;
    list.reserve(qsizetype(records.size()));
    for (const FileRecord& record : records) list.append(record.fingerprint());
    return list;
}

} // namespace

// Holds reactions back while a method makes several changes. Actions nest: selectFolder opens one
// and loadRule opens another, taking the depth from 1 to 2; leaving loadRule brings it back to 1,
// and the reactions run when selectFolder itself ends.
class StudioPageState::Action {
public:
    explicit Action(StudioPageState& page) : page_(page) { ++page_.actionDepth_; }
    ~Action() {
        // This runs after the last statement of the method that holds the outermost Action, so a
        // persistSession or loadInventory call there comes before the reactions.
        if (--page_.actionDepth_ == 0) page_.react();
    }
    Action(const Action&) = delete;
    Action& operator=(const Action&) = delete;

private:
    StudioPageState& page_;
};

// The naming texts depend on both the fields and the derived values, so either signal is passed on
// as namingChanged.
StudioPageState::StudioPageState(QObject* parent) : QObject(parent) {
    connect(this, &StudioPageState::fieldsChanged, this, &StudioPageState::namingChanged);
    connect(this, &StudioPageState::derivedChanged, this, &StudioPageState::namingChanged);
    followDocument();
}

StudioPageState::~StudioPageState() {
    model_.drop();
    renames_.drop();
    disappear();
}

// Follows the model and three of its features, each with its own connections. It calls recompute
// directly instead of changed, because changed would run the reactions against what was seen of
// the previous model.
void StudioPageState::setViewModel(KivoViewModel* model) {
    const bool changed = model_.change(model, [this](KivoViewModel* followed) {
        connectEach(followed,
                    {&KivoViewModel::filesChanged, &KivoViewModel::inventoryChanged,
                     &KivoViewModel::inventoryProjectChanged, &KivoViewModel::stateChanged,
                     &KivoViewModel::studioChanged},
                    this, &StudioPageState::changed);
    });
    // The same model again leaves the connections, the seen values and the signals alone.
    if (!changed) return;
    handoff_.change(model ? model->handoff() : nullptr, [this](HandoffFeature* followed) {
        connect(followed, &HandoffFeature::entriesChanged, this, &StudioPageState::documentChanged);
    });
    history_.change(model ? model->history() : nullptr, [this](HistoryFeature* followed) {
        connect(followed, &HistoryFeature::entriesChanged, this, &StudioPageState::changed);
    });
    renames_.change(model ? model->studioRename() : nullptr, [this](StudioRenameFeature* followed) {
        connect(followed, &StudioRenameFeature::advancedChanged, this, &StudioPageState::changed);
        connectEach(followed, {&StudioRenameFeature::planChanged, &StudioRenameFeature::checksChanged}, this,
                    &StudioPageState::namingChanged);
    });
    recompute();
    // What the page starts from sets off no reaction.
    seenSessionText_ = sessionText();
    // Each value that react compares must be brought up to date here; one left out would look like
    // a change at the next signal and set off its reaction.
    seenAutoNumber_ = fields_.autoNumber;
    seenRenameToken_ = model_ ? std::optional<Uuid>(renames_->advanced()) : std::nullopt;
    seenFingerprints_ = fingerprints(records_);
    seenRecordsVersion_ = recordsVersion_;
    Q_EMIT viewModelChanged();
    Q_EMIT derivedChanged();
}

// Applies a change to the fields and does nothing further when they end up equal. On return the
// derived values match the new fields, which callers rely on when they read filtered_, folder_ or
// preview_ right afterwards. fieldsChanged goes out before the recomputing, so its listeners still
// meet the previous derived values; those who need both should listen to derivedChanged.
template <class Change>
void StudioPageState::update(Change change) {
    const StudioPageRules::Fields before = fields_;
    change(fields_);
    if (fields_ == before) return;
    Q_EMIT fieldsChanged();
    changed();
}

void StudioPageState::changed() {
    recompute();
    Q_EMIT derivedChanged();
    react();
}

std::optional<Project> StudioPageState::chosenProject() const {
    return model_ ? model_->project(fields_.projectID) : std::nullopt;
}

// Derives everything the page shows from the fields and the model. The order matters: the root
// gives the folder, the folder narrows the records to scoped_, and scoped_ is what the filters
// work on.
void StudioPageState::recompute() {
    if (!model_) {
        // The version moves just when there was something to lose, so repeated calls without a
        // model do not look like new lists.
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
        updateRecentOperations();
        return;
    }
    std::vector<FileRecord> waiting;
    // The waiting files are copied just when no project is chosen; with one they stay empty.
    if (!fields_.projectID) {
        waiting.reserve(size_t(model_->files().size()));
        for (const Classification& file : model_->files()) waiting.push_back(file.file);
    }
    std::vector<FileRecord> records =
        StudioPageRules::records(waiting, model_->inventory(), model_->inventoryProject(), fields_.projectID);
    // The folded names belong to exactly these records, so both change together. Keeping them
    // while the list is equal saves folding each name again whenever a search text or filter
    // changes.
    if (records != records_) {
        records_ = std::move(records);
        foldedNames_ = FileInsights::foldedNames(records_);
        ++recordsVersion_;
    }
    const std::optional<Project> project = chosenProject();
    // Without a project there is no root; the folder and its options are then worked out from that
    // empty value.
    root_ = project ? std::optional<FilePath>(project->destinationFolder) : std::nullopt;
    folder_ = StudioPageRules::folder(root_, fields_.folderPath);
    scoped_ = StudioPageRules::scoped(records_, folder_);
    filtered_ = StudioPageRules::filtered(scoped_, fields_.quickFilter, fields_.period, fields_.search,
                                          fields_.minimumMB, model_->now(), QTimeZone::systemTimeZone(), &foldedNames_);
    // The selection gets all the records and not the filtered ones, so a checked file hidden by a
    // filter is still offered to it.
    selection_ = StudioPageRules::selection(records_, fields_.selected);
    preview_ = StudioPageRules::previewFile(records_, model_->studio().collections, fields_.previewID);
    folderOptions_ = StudioPageRules::folderOptions(records_, root_);
    checklist_ = StudioPageRules::checklist(model_->studio(), fields_.projectID);
    activeFolderColor_ = project ? project->folderColor : std::nullopt;
    updateRecentOperations();
}

// Rebuilds the rows of recent operations and sends their own signal when they differ, so that
// views of them need not follow derivedChanged. It runs inside recompute, hence this signal comes
// before derivedChanged.
void StudioPageState::updateRecentOperations() {
    // Static, so that the reference below has an empty list to refer to when there is no model.
    static const std::vector<JournalEntry> none;
    const std::vector<JournalEntry>& history = model_ ? history_->entries() : none;
    // The folded destinations are kept with a copy of the history they came from and made anew
    // when that history differs; typing in the search does not fold them again.
    if (history != foldedHistory_) {
        foldedHistory_ = history;
        foldedDestinations_ = StudioPageRules::foldedDestinations(history);
    }
    QVariantList rows;
    if (model_) {
        for (const JournalEntry& entry :
             StudioPageRules::recentOperations(history, fields_.period, fields_.minimumMB, fields_.search,
                                               model_->now(), QTimeZone::systemTimeZone(), &foldedDestinations_)) {
            rows.append(QVariantMap{{QStringLiteral("text"), StudioPageRules::recentOperationText(entry)},
                                    {QStringLiteral("folder"), StudioPageRules::recentOperationFolder(entry)}});
        }
    }
    if (rows != recentOperations_) {
        recentOperations_ = std::move(rows);
        Q_EMIT recentOperationsChanged();
    }
}

// Runs the reactions whose trigger differs from what was last seen. A reaction calls update, which
// leads back here; reacting_ makes that inner call return at once, and the loop picks up what it
// changed in the next round. For example, renameAdvanced may load a rule that turns numbering on:
// the check of autoNumber has passed by then, so numberingSwitched runs one round later.
void StudioPageState::react() {
    if (actionDepth_ > 0 || reacting_ || !model_) return;
    reacting_ = true;
    for (int round = 0; round < reactionRounds; ++round) {
        bool reacted = false;
        if (const QString text = sessionText(); text != seenSessionText_) {
            // The seen value is stored before its reaction runs, here and below. Stored
            // afterwards, it would swallow a change made by the reaction itself.
            seenSessionText_ = text;
            persistSession();
            reacted = true;
        }
        if (fields_.autoNumber != seenAutoNumber_) {
            seenAutoNumber_ = fields_.autoNumber;
            numberingSwitched();
            reacted = true;
        }
        if (model_ && renames_->advanced() != seenRenameToken_) {
            seenRenameToken_ = renames_->advanced();
            renameAdvanced();
            reacted = true;
        }
        // Two steps, the cheap one first: the version tells whether the list was replaced, and
        // only then are the fingerprints gathered. A replaced list with equal fingerprints in the
        // same order sets off nothing.
        if (recordsVersion_ != seenRecordsVersion_) {
            seenRecordsVersion_ = recordsVersion_;
            if (QStringList now = fingerprints(records_); now != seenFingerprints_) {
                seenFingerprints_ = std::move(now);
                filesChanged();
                reacted = true;
            }
        }
        // A quiet round ends the loop. If the rounds run out instead, differences not yet seen
        // remain and the next call to react finds them.
        if (!reacted) break;
    }
    reacting_ = false;
}

// The folder whose files decide the next number: the chosen folder goes before the one that holds
// the preview file. None when neither is there.
std::optional<FilePath> StudioPageState::folderInQuestion() const {
    if (folder_) return folder_;
    if (preview_) return StudioPageRules::containingFolder(*preview_);
    return std::nullopt;
}

// Reads filtered_ as last recomputed. Callers therefore change the filters or the folder in one
// update and set the preview in a second one; in a single update this would give the first file of
// the old list.
std::optional<QString> StudioPageState::firstFilteredId() const {
    return filtered_.empty() ? std::nullopt : std::optional<QString>(filtered_.front().id());
}

// Counts over all the page's records, not the filtered ones, so numbers used by files hidden by a
// filter are known to the rule.
std::int64_t StudioPageState::nextNumber(const FolderNamingRule& rule, const FilePath& folder) const {
    return FolderNaming::nextNumber(rule, records_, folder);
}

void StudioPageState::numberingSwitched() {
    // Switching the numbering off leaves the start number as it stands.
    if (!fields_.autoNumber) return;
    if (const std::optional<FilePath> folder = folderInQuestion()) {
        const std::int64_t next = nextNumber(currentRule(), *folder);
        update([&](auto& f) { f.start = next; });
    }
}

// Takes over the preview and the selection that the workspace holds once a rename has moved on. No
// next file means the end of the list was reached, and filesChanged then leaves the preview empty
// instead of jumping to the first file.
void StudioPageState::renameAdvanced() {
    const WorkspaceSession& session = model_->workspace();
    const std::optional<QString> next = session.previewID;
    // Ids no longer among the records are dropped, such as those of files that now go by another
    // id.
    const std::set<QString> kept = keptOf(session.selected, records_);
    update([&](auto& f) {
        f.previewID = next;
        f.reachedEnd = !next.has_value();
        f.selected = kept;
    });
    if (preview_) loadRule(StudioPageRules::containingFolder(*preview_));
}

// Repairs the fields after the list of files changed: first the selection, then the folder, the
// preview and last the naming fields. Each step reads values the one before it recomputed.
void StudioPageState::filesChanged() {
    // Until the chosen project's own inventory is here there is nothing to repair against.
    if (fields_.projectID && model_->inventoryProject() != fields_.projectID) return;
    const std::set<QString> kept = keptOf(fields_.selected, records_);
    update([&](auto& f) { f.selected = kept; });
    // A chosen folder that is no longer among the options is given up. This has to come before the
    // preview, since clearing it widens filtered_, from which the first file is taken.
    if (!fields_.folderPath.isEmpty() && !folderOptions_.contains(fields_.folderPath)) {
        update([](auto& f) { f.folderPath.clear(); });
    }
    // At the end of the list the preview stays as it is, so a new inventory does not start the
    // round again.
    if (!fields_.reachedEnd) {
        // Looks through all the records, so a preview file that a filter hides keeps its place.
        const auto listed = [&](const QString& id) {
            return std::any_of(records_.begin(), records_.end(), [&](const FileRecord& r) { return r.id() == id; });
        };
        if (!fields_.previewID || !listed(*fields_.previewID)) {
            // A file this program renamed or moved within the list is the same file under its new name:
            // the preview stays with it instead of jumping to the first file.
            const std::optional<QString> moved =
                fields_.previewID ? StudioPageRules::movedTo(*fields_.previewID, history_->entries()) : std::nullopt;
            // The new id counts only if the list holds it. When a.pdf became b.pdf and b.pdf is
            // listed, the preview goes to b.pdf; if b.pdf is not listed, it falls back to the
            // first filtered file, or to none when the filters leave nothing.
            const std::optional<QString> preview = moved && listed(*moved) ? moved : firstFilteredId();
            update([&](auto& f) { f.previewID = preview; });
        }
    }
    const std::optional<FilePath> folder = folderInQuestion();
    const std::optional<FolderNamingRule>& saved = model_->workspace().rule;
    // A session rule with both a job and a purpose goes before the folder's own rule, so that
    // names being typed survive a reload. Its number is counted anew when a folder is known, and
    // otherwise taken as stored.
    if (saved && !saved->job.isEmpty() && !saved->purpose.isEmpty()) {
        const FolderNamingRule rule = *saved;
        const std::int64_t next = folder ? nextNumber(rule, *folder) : rule.nextNumber;
        update([&](auto& f) {
            f.renameJob = rule.job;
            f.renamePurpose = rule.purpose;
            f.renameDetail = rule.detail;
            f.autoNumber = rule.isNumbered();
            f.start = next;
        });
    } else if (folder) {
        loadRule(*folder);
    }
}

// Switches the page to a project, or to none, and starts its fields afresh. The project field is
// set first because chosenProject reads it below. The Action keeps the reactions from working on a
// half-changed page.
void StudioPageState::selectProject(const std::optional<Uuid>& projectID) {
    if (!model_) return;
    Action action(*this);
    update([&](auto& f) { f.projectID = projectID; });
    model_->setStudioProjectID(projectID);
    update([](auto& f) {
        f.folderPath.clear();
        f.selected.clear();
        f.previewID.reset();
    });
    model_->duplicates()->cancel(true);
    const std::optional<Project> project = chosenProject();
    update([&](auto& f) {
        f.renamePurpose.clear();
        f.renameDetail = QStringLiteral("Post");
        f.start = 1;
        f.autoNumber = false;
        f.renameJob = project ? StudioPageRules::jobOf(*project) : QString();
    });
    persistSession();
    // Asked for last, when the fields are already clean. The preview is left empty here;
    // filesChanged can fill it once the model's inventory belongs to this project.
    if (projectID) model_->loadInventory(*projectID);
}

// An empty text chooses no project, while a text that is no valid id is ignored and leaves the
// present project chosen.
void StudioPageState::selectProjectById(const QString& projectID) {
    if (projectID.isEmpty()) {
        selectProject(std::nullopt);
    } else if (const std::optional<Uuid> id = parseUuid(projectID)) {
        selectProject(id);
    }
}

void StudioPageState::selectFolder(const QString& path) {
    if (!model_) return;
    Action action(*this);
    update([&](auto& f) {
        f.folderPath = path;
        f.selected.clear();
        f.previewID.reset();
        f.reachedEnd = false;
    });
    model_->duplicates()->cancel(true);
    // folder_ is already the new folder here, since the update above recomputed it. For a path
    // that yields no folder the naming fields stay as they were.
    if (folder_) loadRule(*folder_);
    const std::optional<QString> first = firstFilteredId();
    update([&](auto& f) { f.previewID = first; });
    persistSession();
}

// Fills the naming fields with the rule for a folder: the stored one if the studio has it, else
// the project's default. Without a project, or for a folder outside the project's destination, the
// fields are left alone.
void StudioPageState::loadRule(const FilePath& folder) {
    const std::optional<Project> project = chosenProject();
    if (!project || !PathSafety::contains(folder, project->destinationFolder)) return;
    Action action(*this);
    FolderNamingRule rule = StudioPageRules::defaultRule(*project, folder, model_->state().settings);
    if (const auto& stored = model_->studio().namingRules) {
        if (const auto entry = stored->find(FolderNaming::key(project->id, folder)); entry != stored->end()) {
            rule = entry->second;
        }
    }
    // A stored rule's own number may be behind the files already named in the folder.
    const std::int64_t next = nextNumber(rule, folder);
    // One update for all five fields, so listeners do not meet the job of one rule beside the
    // number of another.
    update([&](auto& f) {
        f.renameJob = rule.job;
        f.renamePurpose = rule.purpose;
        f.renameDetail = rule.detail;
        f.autoNumber = rule.isNumbered();
        f.start = next;
    });
}

void StudioPageState::persistSession() {
    if (!model_) return;
    // Starts from a copy of the stored session, so parts not set below, such as its project id,
    // are written back as they were.
    WorkspaceSession session = model_->workspace();
    session.folder = fields_.folderPath;
    session.filter = fields_.quickFilter;
    session.search = fields_.search;
    session.period = json::rawValue(fields_.period);
    session.minimumMB = fields_.minimumMB;
    session.selected = fields_.selected;
    session.previewID = fields_.previewID;
    session.rule = currentRule();
    model_->storeWorkspace(std::move(session));
}

// Brings the fields back from the workspace. The project the model already has goes before the
// session's own, and a session without a rule leaves the naming fields untouched.
void StudioPageState::restoreSession() {
    if (!model_) return;
    Action action(*this);
    const WorkspaceSession session = model_->workspace();
    const std::optional<Uuid> project = model_->studioProjectID() ? model_->studioProjectID() : session.projectID;
    update([&](auto& f) {
        f.projectID = project;
        f.folderPath = session.folder;
        f.quickFilter = session.filter;
        f.search = session.search;
        f.selected = session.selected;
        f.previewID = session.previewID;
        f.period = StudioPageRules::restoredPeriod(session.period);
        f.minimumMB = StudioPageRules::restoredMinimumMB(session.minimumMB);
        if (session.rule) {
            f.renameJob = session.rule->job;
            f.renamePurpose = session.rule->purpose;
            f.renameDetail = session.rule->detail;
            f.start = session.rule->nextNumber;
            f.autoNumber = session.rule->isNumbered();
        }
    });
    // With a project the list may still be on its way, so the preview is left to filesChanged.
    // Without one the waiting files are already in filtered_, and the first of them fills an empty
    // preview.
    if (project) {
        model_->loadInventory(*project);
    } else if (!fields_.previewID) {
        const std::optional<QString> first = firstFilteredId();
        update([&](auto& f) { f.previewID = first; });
    }
}

void StudioPageState::refresh() {
    if (!model_) return;
    Action action(*this);
    update([](auto& f) { f.selected.clear(); });
    if (fields_.projectID) model_->loadInventory(*fields_.projectID);
}

void StudioPageState::appear() {
    shown_ = true;
    restoreSession();
}

// Acts once for each appear: a second call, for instance from the destructor after the page was
// hidden, finds shown_ off and returns.
void StudioPageState::disappear() {
    if (!shown_) return;
    shown_ = false;
    if (!model_) return;
    persistSession();
    model_->duplicates()->cancel(false);
    model_->grouping()->dismissNotice();
}

void StudioPageState::chooseTool(const QString& section) {
    if (model_) model_->setStudioSectionName(section);
    setShowsTools(false);
}

// An unknown kind changes nothing. The selection is cleared with the filter, so no file checked
// under the old kind stays checked out of sight.
void StudioPageState::chooseKind(const QString& kind) {
    const std::optional<QuickFileFilter> filter = json::fromRawValue<QuickFileFilter>(kind);
    if (!filter || !model_) return;
    Action action(*this);
    update([&](auto& f) {
        f.quickFilter = *filter;
        f.selected.clear();
    });
    const std::optional<QString> first = firstFilteredId();
    update([&](auto& f) { f.previewID = first; });
}

// The search text, the folder and the selection are not touched.
void StudioPageState::resetFilters() {
    update([](auto& f) {
        f.period = TimelinePeriod::all;
        f.minimumMB = 0;
        f.quickFilter = QuickFileFilter::all;
    });
}

void StudioPageState::openFile(const QString& id) {
    if (!model_) return;
    Action action(*this);
    update([&](auto& f) {
        f.reachedEnd = false;
        f.previewID = id;
    });
    // An id that names no known file leaves preview_ empty, and then no rule is loaded.
    if (preview_) loadRule(StudioPageRules::containingFolder(*preview_));
    persistSession();
}

// Checking a file also makes it the preview and loads its folder's rule; unchecking takes it out
// of the selection and leaves the preview where it is.
void StudioPageState::checkFile(const QString& id, bool checked) {
    if (!model_) return;
    if (!checked) {
        update([&](auto& f) { f.selected.erase(id); });
        return;
    }
    Action action(*this);
    update([&](auto& f) {
        f.selected.insert(id);
        f.reachedEnd = false;
        f.previewID = id;
    });
    if (preview_) loadRule(StudioPageRules::containingFolder(*preview_));
    persistSession();
}

void StudioPageState::selectAll(const std::vector<FileRecord>& records) {
    setSelected(StudioPageRules::withAll(fields_.selected, records));
}

void StudioPageState::deselectAll(const std::vector<FileRecord>& records) {
    setSelected(StudioPageRules::withoutAll(fields_.selected, records));
}

void StudioPageState::smartRename() {
    if (!model_ || !fields_.projectID || selection_.empty()) return;
    renames_->prepareSmartRename(*fields_.projectID, selection_);
}

// The name is proposed anew at each opening and replaces one typed before. It is set in the same
// update as the flag, so the popover does not open with the old name.
void StudioPageState::openGroupPopover() {
    const QString name = StudioPageRules::proposedGroupName(selection_, chosenProject());
    update([&](auto& f) {
        f.groupFolderName = name;
        f.showGroupPopover = true;
    });
}

void StudioPageState::groupSelection() {
    if (!model_ || selection_.empty()) return;
    const std::optional<QString> name = StudioPageRules::groupName(fields_.groupFolderName);
    // A name that is not accepted leaves the popover open and the files checked, so the user can
    // correct it.
    if (!name) return;
    Action action(*this);
    if (const std::optional<FilePath> parent = StudioPageRules::groupParent(folder_, selection_)) {
        // Must come before the fields are cleared: clearing them recomputes selection_ to an empty
        // list.
        model_->grouping()->group(selection_, *name, *parent);
    }
    update([](auto& f) {
        f.selected.clear();
        f.showGroupPopover = false;
    });
}

// Applies one typed part to the current rule and copies the three texts back, since the rule may
// have changed what was typed. The number is counted again because it depends on the whole rule;
// without a folder the present number stays.
void StudioPageState::draftField(StudioRenameRules::RulePart part, const QString& text) {
    const FolderNamingRule rule = StudioRenameRules::drafted(currentRule(), part, text);
    const std::optional<FilePath> folder = folderInQuestion();
    const std::optional<std::int64_t> next =
        folder ? std::optional<std::int64_t>(nextNumber(rule, *folder)) : std::nullopt;
    update([&](auto& f) {
        f.renameJob = rule.job;
        f.renamePurpose = rule.purpose;
        f.renameDetail = rule.detail;
        if (next) f.start = *next;
    });
}

void StudioPageState::draftField(const QString& part, const QString& text) {
    if (const std::optional<StudioRenameRules::RulePart> known = StudioRenameRules::rulePart(part)) {
        draftField(*known, text);
    }
}

void StudioPageState::reviewSingle(const FileRecord& file) {
    if (!model_ || !fields_.projectID) return;
    renames_->prepareFolderRename(*fields_.projectID, StudioPageRules::containingFolder(file), {file}, currentRule(),
                                  true);
}

// Works in two steps: without a ready plan the call prepares one for review, and a later call
// executes it once plan and checks are ready for this file.
void StudioPageState::submitInline(const FileRecord& file) {
    if (!model_) return;
    if (inlineReady(file)) {
        renames_->execute(nextID(file));
    } else {
        reviewSingle(file);
    }
}

// Follows the filtered list, so the file that comes next is one the user can see.
std::optional<QString> StudioPageState::nextID(const FileRecord& file) const {
    return StudioRenameRules::nextID(filtered_, file);
}

std::optional<QString> StudioPageState::expectedName(const FileRecord& file) const {
    return StudioRenameRules::expectedName(currentRule(), file);
}

// The expected name comes from the naming fields as they stand now, so the plan is judged against
// the present text and not the text it was made from.
bool StudioPageState::inlineReady(const FileRecord& file) const {
    return model_ && StudioRenameRules::ready(renames_->plan(), renames_->checks(), file, expectedName(file));
}

void StudioPageState::reviewPreview() {
    if (preview_) reviewSingle(*preview_);
}

void StudioPageState::submitPreview() {
    if (preview_) submitInline(*preview_);
}

void StudioPageState::openPreview() {
    if (model_ && preview_) model_->openReference(*preview_);
}

void StudioPageState::trashPreview() {
    if (model_ && preview_) model_->trash()->send(*preview_);
}

void StudioPageState::undoLastTrash() {
    if (model_) model_->trash()->undoLast();
}

// This and toggleDetails close each other's part, so that the two are not open together. The plain
// setters setInlineExpanded and setInspectorDetails change one flag each and do not keep that
// rule.
void StudioPageState::toggleAdvanced() {
    update([](auto& f) {
        f.inlineExpanded = !f.inlineExpanded;
        f.inspectorDetails = false;
    });
}

void StudioPageState::toggleDetails() {
    update([](auto& f) {
        f.inspectorDetails = !f.inspectorDetails;
        f.inlineExpanded = false;
    });
}

// Needs a chosen folder; the folder of the preview file does not stand in for it as it does in
// folderInQuestion.
void StudioPageState::rememberFolderRule() {
    if (model_ && fields_.projectID && folder_) renames_->saveFolderRule(*fields_.projectID, *folder_, currentRule());
}

void StudioPageState::reviewBatch() {
    if (model_ && fields_.projectID && folder_) {
        renames_->prepareFolderRename(*fields_.projectID, *folder_, selection_, currentRule(), false);
    }
}

StudioRenameRules::BatchRename StudioPageState::batchRename() const {
    return StudioRenameRules::batchRename(currentRule(), selection_, folder_);
}

QString StudioPageState::expectedNameText() const {
    return preview_ ? expectedName(*preview_).value_or(QString()) : QString();
}

// The features hold one plan at a time, which may belong to another file or to a batch.
// inlineTarget and inlineIssues ask here first, so they stay empty for a plan that is not the
// preview's.
bool StudioPageState::hasInlinePlan() const {
    return model_ && preview_ && StudioRenameRules::isPlanOf(renames_->plan(), *preview_);
}

QString StudioPageState::inlineTarget() const {
    return hasInlinePlan() ? StudioRenameRules::planTargetName(*renames_->plan()).value_or(QString()) : QString();
}

QStringList StudioPageState::inlineIssues() const {
    return hasInlinePlan() ? StudioRenameRules::issues(renames_->checks()) : QStringList();
}

// The preview may also come from the studio's collections, so having one does not mean that the
// list holds it.
bool StudioPageState::previewInRecords() const {
    return preview_ && std::any_of(records_.begin(), records_.end(),
                                   [&](const FileRecord& record) { return record.id() == preview_->id(); });
}

QString StudioPageState::previewFolderName() const {
    return preview_ ? StudioPageRules::containingFolder(*preview_).name() : QString();
}

// True from the choice of a project until the model's inventory is that project's, and also when
// there is no model to load it. False without a project.
bool StudioPageState::waitsForInventory() const {
    return fields_.projectID && (!model_ || model_->inventoryProject() != fields_.projectID);
}

QVariant StudioPageState::previewFileRow() const {
    return preview_ ? QVariant(ViewRows::fileRecord(*preview_)) : QVariant();
}

QString StudioPageState::quickFilterName() const {
    return json::rawValue(fields_.quickFilter);
}
void StudioPageState::setQuickFilter(QuickFileFilter filter) {
    update([&](auto& f) { f.quickFilter = filter; });
}
void StudioPageState::setQuickFilterName(const QString& name) {
    // A name that stands for no filter is ignored; setPeriodName and setRuleCategoryName treat
    // theirs alike.
    if (const auto filter = json::fromRawValue<QuickFileFilter>(name)) setQuickFilter(*filter);
}
void StudioPageState::setInlineExpanded(bool on) {
    update([&](auto& f) { f.inlineExpanded = on; });
}
void StudioPageState::setInspectorDetails(bool on) {
    update([&](auto& f) { f.inspectorDetails = on; });
}
void StudioPageState::setShowsTools(bool on) {
    update([&](auto& f) { f.showsTools = on; });
}
void StudioPageState::setShowsFilters(bool on) {
    update([&](auto& f) { f.showsFilters = on; });
}
void StudioPageState::setReachedEnd(bool on) {
    update([&](auto& f) { f.reachedEnd = on; });
}
QVariantMap StudioPageState::keepersMap() const {
    QVariantMap map;
    for (const auto& [group, keeper] : fields_.keepers) map.insert(group, keeper);
    return map;
}
void StudioPageState::setKeepersMap(const QVariantMap& keepers) {
    std::map<QString, QString> map;
    // Values that are not texts go through QVariant's conversion, which gives an empty text where
    // there is none.
    for (auto it = keepers.begin(); it != keepers.end(); ++it) map.emplace(it.key(), it.value().toString());
    update([&](auto& f) { f.keepers = std::move(map); });
}
void StudioPageState::setPreviewID(std::optional<QString> id) {
    update([&](auto& f) { f.previewID = std::move(id); });
}
void StudioPageState::setPreviewIDText(const QString& id) {
    setPreviewID(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}
QString StudioPageState::periodName() const {
    return json::rawValue(fields_.period);
}
void StudioPageState::setPeriod(TimelinePeriod period) {
    update([&](auto& f) { f.period = period; });
}
void StudioPageState::setPeriodName(const QString& name) {
    if (const auto period = json::fromRawValue<TimelinePeriod>(name)) setPeriod(*period);
}
void StudioPageState::setSearch(const QString& text) {
    update([&](auto& f) { f.search = text; });
}
void StudioPageState::setMinimumMB(qint64 megabytes) {
    update([&](auto& f) { f.minimumMB = megabytes; });
}
void StudioPageState::setMinimumMBNumber(double megabytes) {
    setMinimumMB(wholeNumber(megabytes, 0));
}
// The ids come in the order of the set, sorted by text, not in the order they were checked.
QStringList StudioPageState::selectedList() const {
    return QStringList(fields_.selected.begin(), fields_.selected.end());
}
void StudioPageState::setSelected(std::set<QString> ids) {
    update([&](auto& f) { f.selected = std::move(ids); });
}
void StudioPageState::setSelectedList(const QStringList& ids) {
    setSelected(std::set<QString>(ids.begin(), ids.end()));
}
void StudioPageState::setCollectionIDText(const QString& id) {
    // Unlike selectProjectById, a text that is no valid id clears the choice, as an empty one
    // does.
    update([&](auto& f) { f.collectionID = parseUuid(id); });
}
void StudioPageState::setCollectionName(const QString& text) {
    update([&](auto& f) { f.collectionName = text; });
}
void StudioPageState::setChecklistLabel(const QString& text) {
    update([&](auto& f) { f.checklistLabel = text; });
}
void StudioPageState::setRuleExtension(const QString& text) {
    update([&](auto& f) { f.ruleExtension = text; });
}
QString StudioPageState::ruleCategoryName() const {
    return json::rawValue(fields_.ruleCategory);
}
void StudioPageState::setRuleCategoryName(const QString& name) {
    if (const auto category = json::fromRawValue<Category>(name)) update([&](auto& f) { f.ruleCategory = *category; });
}
void StudioPageState::setRenameJob(const QString& text) {
    update([&](auto& f) { f.renameJob = text; });
}
void StudioPageState::setRenamePurpose(const QString& text) {
    update([&](auto& f) { f.renamePurpose = text; });
}
void StudioPageState::setRenameDetail(const QString& text) {
    update([&](auto& f) { f.renameDetail = text; });
}
// A number set here holds until the files are counted again, as loadRule and draftField do.
void StudioPageState::setStart(qint64 number) {
    update([&](auto& f) { f.start = number; });
}
void StudioPageState::setStartNumber(double number) {
    // NaN becomes 1, the number selectProject starts from too.
    setStart(wholeNumber(number, 1));
}
// With a model, turning this on also sets the start number: update ends in react, which calls
// numberingSwitched.
void StudioPageState::setAutoNumber(bool on) {
    update([&](auto& f) { f.autoNumber = on; });
}
void StudioPageState::setApproveHandoff(bool on) {
    update([&](auto& f) { f.approveHandoff = on; });
}
void StudioPageState::setShowGroupPopover(bool on) {
    update([&](auto& f) { f.showGroupPopover = on; });
}
void StudioPageState::setGroupFolderName(const QString& text) {
    update([&](auto& f) { f.groupFolderName = text; });
}

} // namespace kivo

#include "moc_studio_page_state.cpp"
