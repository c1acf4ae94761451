/*
 * Proposes a new name for one file, checks the name being edited and hands the rename to the view
 * model. The inputs are set first; appear() then fills in the current name and, with a given
 * project, calls suggest(), which can go on to scanText(). Recognised lines come back through the
 * future watcher to applyLines(), which may pick a project and replace the name and the notice.
 * Setters emit only on a real change, and most of those signals feed derivedChanged, which updates
 * the chips and what the buttons show. The busy flag lets only one reading run at a time.
 */
#include "app/pages/quick_rename_editor/quick_rename_editor_state.h"

#include "app/pages/quick_rename_editor/recognition_texts.h"
#include "core/base/errors.h"
#include "core/base/json_codec.h"
#include "core/base/path_rules.h"
#include "core/classification/name_case_formatter.h"
#include "core/operations/rename_suggestions.h"
#include "core/studio/folder_naming.h"
#include "core/studio/local_text_recognition.h"
#include "core/studio/sorting_name_suggestion.h"

#include <QPointer>

namespace kivo {

namespace {

const QString noProjectNotice = QStringLiteral("Chọn job để dùng cấu trúc tên của thư mục nhé.");
const QString ruleNotice = QStringLiteral("Gợi ý theo quy tắc đã lưu · bạn có thể sửa trước khi đổi.");
const QString alreadyStructured = QStringLiteral("Tên đã đúng cấu trúc rồi!");
const QString standardisedNotice = QStringLiteral("Gợi ý tên chuẩn hóa viết hoa · bạn có thể sửa trước khi đổi.");
const QString noTextNotice = QStringLiteral("Không thấy chữ nào trong ảnh.");
const QString sameName = QStringLiteral("Tên mới giống tên hiện tại.");

// Keeps "no category" as an empty optional, the form standardizeFilename is given;
// sortingCategory() turns it into empty text for the view.
std::optional<QString> rawValue(const std::optional<Category>& category) {
    return category ? std::optional<QString>(json::rawValue(*category)) : std::nullopt;
}

// These must match the keys chipRows() puts into each row.
const QByteArrayList chipRoles{"id", "name", "folderColor", "chosen"};

} // namespace

QuickRenameEditorState::QuickRenameEditorState(QObject* parent) : QObject(parent), chips_(chipRoles, this) {
    // Connected once here, before a future is ever set, so even a reading that finishes at once is
    // delivered.
    connect(&reading_, &QFutureWatcher<QStringList>::finished, this, [this] {
        const QFuture<QStringList> future = reading_.future();
        // A reading that ended without a result counts as one without text. It still has to reach
        // applyLines(), which is what clears the busy flag.
        applyLines(future.isValid() && future.resultCount() > 0 ? future.result() : QStringList());
    });
    // The derived getters read these values, so each of these signals is passed on as
    // derivedChanged. The sorting category is absent because no derived getter reads it; a new
    // getter that uses another field needs that field's signal added here.
    for (const auto changed : {&QuickRenameEditorState::viewModelChanged, &QuickRenameEditorState::fileChanged,
                               &QuickRenameEditorState::projectChanged, &QuickRenameEditorState::compactChanged,
                               &QuickRenameEditorState::nameChanged, &QuickRenameEditorState::selectedProjectChanged,
                               &QuickRenameEditorState::ocrBusyChanged}) {
        connect(this, changed, this, &QuickRenameEditorState::derivedChanged);
    }
    // Made in the constructor, this connection runs before those a view adds later, so the chips
    // are already current when the view reacts.
    connect(this, &QuickRenameEditorState::derivedChanged, this, [this] { chips_.update(chipRows()); });
}

void QuickRenameEditorState::setViewModel(KivoViewModel* model) {
    const bool changed = model_.change(model, [this](KivoViewModel* followed) {
        // Projects, the dry-run switch and the busy flag all change what the buttons say and allow.
        connectEach(followed, {&KivoViewModel::stateChanged, &KivoViewModel::busyChanged}, this,
                    &QuickRenameEditorState::derivedChanged);
    });
    if (changed) Q_EMIT viewModelChanged();
}

QVariant QuickRenameEditorState::fileValue() const {
    return file_ ? QVariant::fromValue(*file_) : QVariant();
}

void QuickRenameEditorState::setFileValue(const QVariant& value) {
    // A value that cannot become a FileRecord is ignored: the previous file stays and nothing is
    // announced.
    if (value.canConvert<FileRecord>()) {
        setFile(value.value<FileRecord>());
    }
}

void QuickRenameEditorState::setFile(const FileRecord& file) {
    if (file_ != file) {
        file_ = file;
        Q_EMIT fileChanged();
    }
}

QString QuickRenameEditorState::projectText() const {
    return project_ ? uuidText(*project_) : QString();
}

void QuickRenameEditorState::setProjectText(const QString& id) {
    setProject(parseUuid(id));
}

void QuickRenameEditorState::setProject(const std::optional<Uuid>& id) {
    if (project_ != id) {
        project_ = id;
        Q_EMIT projectChanged();
    }
}

QString QuickRenameEditorState::sortingCategory() const {
    return rawValue(sortingCategory_).value_or(QString());
}

void QuickRenameEditorState::setSortingCategory(const QString& rawValue) {
    const std::optional<Category> category = json::fromRawValue<Category>(rawValue);
    if (sortingCategory_ == category) {
        return;
    }
    sortingCategory_ = category;
    Q_EMIT sortingCategoryChanged();
    // Before the editor shows, the category is only one of its inputs.
    if (appeared_ && namingProject()) {
        // The category decides which folder's naming rule applies, so the earlier proposal no
        // longer fits. The new one can replace a name the user has typed.
        suggest();
    }
}

void QuickRenameEditorState::setCompact(bool on) {
    if (compact_ != on) {
        compact_ = on;
        Q_EMIT compactChanged();
    }
}

void QuickRenameEditorState::setName(const QString& name) {
    if (name_ != name) {
        // Stored before the report is cleared, so that listeners of either signal already read the
        // new name.
        name_ = name;
        // What a dry run said is about the name it ran with.
        setDryRunReport(std::nullopt);
        Q_EMIT nameChanged();
    }
}

QString QuickRenameEditorState::selectedProjectText() const {
    return selectedProject_ ? uuidText(*selectedProject_) : QString();
}

void QuickRenameEditorState::setSelectedProject(const std::optional<Uuid>& id) {
    if (selectedProject_ != id) {
        selectedProject_ = id;
        Q_EMIT selectedProjectChanged();
    }
}

void QuickRenameEditorState::setNotice(const std::optional<QString>& notice) {
    if (notice_ != notice) {
        notice_ = notice;
        Q_EMIT noticeChanged();
    }
}

void QuickRenameEditorState::setDryRunReport(const std::optional<QString>& report) {
    if (dryRunReport_ != report) {
        dryRunReport_ = report;
        Q_EMIT dryRunNoticeChanged();
    }
}

void QuickRenameEditorState::setOcrBusy(bool on) {
    if (ocrBusy_ != on) {
        ocrBusy_ = on;
        Q_EMIT ocrBusyChanged();
    }
}

std::optional<Project> QuickRenameEditorState::namingProject() const {
    if (!model_) {
        return std::nullopt;
    }
    if (selectedProject_) {
        if (std::optional<Project> chosen = model_->project(selectedProject_)) {
            return chosen;
        }
    }
    return project_ ? model_->project(project_) : std::nullopt;
}

QString QuickRenameEditorState::namingProjectText() const {
    const std::optional<Project> project = namingProject();
    return project ? uuidText(project->id) : QString();
}

QString QuickRenameEditorState::currentName() const {
    return file_ ? file_->filename() : QString();
}

bool QuickRenameEditorState::valid() const {
    // Nothing is trimmed: a name with a space at its end is the name the user asked for.
    return file_ && name_ != currentName() && PathSafety::validName(name_) &&
           extensionOf(name_) == extensionOf(currentName());
}

bool QuickRenameEditorState::supported() const {
    return file_ && LocalTextRecognition::isSupported(*file_);
}

bool QuickRenameEditorState::idle() const {
    // A missing view model counts as not idle. That keeps the buttons off, and submit() and
    // apply() rely on it before rename() uses the pointer.
    return model_ && !model_->busy();
}

bool QuickRenameEditorState::canSuggest() const {
    return namingProject() && idle() && !ocrBusy_;
}

bool QuickRenameEditorState::canScan() const {
    return !ocrBusy_ && idle();
}

bool QuickRenameEditorState::canApply() const {
    return valid() && idle() && !ocrBusy_;
}

QString QuickRenameEditorState::blockedReason() const {
    QStringList lines;
    if (file_ && !namingProject()) {
        lines << noProjectNotice;
    }
    // Tested before valid(), which is false for an unchanged name too and would report a bad name
    // or extension instead.
    if (file_ && name_ == currentName()) {
        lines << sameName;
    } else if (file_ && !valid()) {
        lines << QStringLiteral("Tên mới phải hợp lệ và giữ nguyên đuôi tệp.");
    }
    return lines.join(u'\n');
}

QString QuickRenameEditorState::suggestLabel() const {
    return compact_ ? QStringLiteral("Gợi ý") : QStringLiteral("Gợi ý tên");
}

QString QuickRenameEditorState::scanLabel() const {
    if (ocrBusy_) {
        return QStringLiteral("Đang quét...");
    }
    return compact_ ? RecognitionTexts::compactScanLabel() : QStringLiteral("Đọc chữ ảnh");
}

QString QuickRenameEditorState::scanSymbol() const {
    return ocrBusy_ ? QStringLiteral("hourglass") : QStringLiteral("sparkle.magnifyingglass");
}

QString QuickRenameEditorState::applyLabel() const {
    if (!model_ || !model_->dryRun()) {
        return QStringLiteral("Đổi tên");
    }
    return compact_ ? QStringLiteral("Thử tên") : QStringLiteral("Thử tên mới");
}

QList<QVariantMap> QuickRenameEditorState::chipRows() const {
    QList<QVariantMap> chips;
    if (!model_) {
        return chips;
    }
    // The mark follows the project that naming really uses, so the given project's chip shows as
    // chosen before any chip is pressed.
    const std::optional<Project> naming = namingProject();
    for (const Project& project : model_->recentProjects()) {
        if (project.status == ProjectStatus::archived) {
            continue;
        }
        chips.append({{QStringLiteral("id"), uuidText(project.id)},
                      {QStringLiteral("name"), project.name},
                      {QStringLiteral("folderColor"), project.folderColor.value_or(QString())},
                      {QStringLiteral("chosen"), naming && naming->id == project.id}});
    }
    return chips;
}

void QuickRenameEditorState::appear() {
    // From here on a change of category makes a new proposal by itself. The file, view model and
    // project should be set by now, since the lines below read them.
    appeared_ = true;
    setName(currentName());
    if (project_) {
        suggest();
    }
}

void QuickRenameEditorState::suggest() {
    // A missing file or view model ends the call silently; a missing project, below, leaves a
    // notice for the user.
    if (!file_ || !model_) {
        return;
    }
    const std::optional<Project> project = namingProject();
    if (!project) {
        setNotice(noProjectNotice);
        return;
    }
    const QString current = currentName();
    // The folder the file is heading to, not always the one it is in: category "Working" gives the
    // "Working" folder under the project's destination. Without a category the file's present
    // folder decides.
    const FilePath folder = sortingCategory_ ? project->destinationFolder.appending(json::rawValue(*sortingCategory_))
                                             : file_->url.parent();
    // Stands in when the studio holds no naming rules, so the lookup has a map to read either way.
    static const std::map<QString, FolderNamingRule> none;
    const auto& rules = model_->studio().namingRules;
    const SortingNameSuggestion::FolderRule rule =
        SortingNameSuggestion::folderRule(*file_, *project, folder, rules ? *rules : none);
    // Three cases follow: a stored rule builds the name with the folder's next number, a name that
    // already fits is kept, and any other name is standardised.
    if (rule.stored) {
        try {
            const std::int64_t number = FolderNaming::nextNumber(rule.rule, model_->inventory(), folder);
            if (const std::optional<QString> named = SortingNameSuggestion::name(*file_, rule.rule, number)) {
                setName(*named);
                setNotice(ruleNotice);
            } else {
                // No name from the rule means there is nothing to change, so an earlier proposal
                // or typed text is put back to the current name.
                setName(current);
                setNotice(alreadyStructured);
            }
        } catch (const std::exception& error) {
            // The name field keeps what it held. The call does not end here: the picture check
            // below still runs.
            setNotice(errorText(error));
        }
    } else if (SortingNameSuggestion::fits(*file_, *project, rule)) {
        // Also a name the smart rename gave by the folder's default rule: it is not renamed again.
        setName(current);
        setNotice(alreadyStructured);
    } else {
        setName(SortingNameSuggestion::standardName(*file_, *project));
        setNotice(standardisedNotice);
    }
    // A name that still says little may be helped by the text printed in the picture.
    if ((name_ == current || RenameSuggestions::questionable(current)) && supported() && !ocrBusy_) {
        // The proposal above is already in place, so it stands if the reading finds no label.
        // applyLines() does not call suggest() in turn, so this cannot loop.
        scanText();
    }
}

void QuickRenameEditorState::scanText() {
    if (!supported() || ocrBusy_) {
        return;
    }
    // A recogniser set on this editor wins over the view model's; with neither, the pointer is
    // null and is handled below.
    const std::shared_ptr<TextRecognizer> recognizer =
        recognizer_ ? recognizer_ : (model_ ? model_->textRecognizer() : nullptr);
    // Set before either path below, because both end in applyLines(), which clears it again.
    setOcrBusy(true);
    if (!recognizer) {
        // Nothing here can read pictures: the same as a picture without text.
        applyLines({});
        return;
    }
    const std::vector<FolderGrant> grants = model_ ? model_->state().grants : std::vector<FolderGrant>{};
    // The watcher follows one future at a time, and setting another would drop the first one's
    // lines; the busy check at the top prevents that.
    reading_.setFuture(recognizer->recognizeText(*file_, grants));
}

void QuickRenameEditorState::applyLines(const QStringList& lines) {
    // Cleared first, so every return below leaves the buttons usable again.
    setOcrBusy(false);
    // The text may choose a project only when there is none to name by; it never overrides a
    // chosen or given project the view model knows.
    if (!namingProject() && model_) {
        if (const std::optional<Project> found =
                LocalTextRecognition::matchingProject(lines, model_->state().projects)) {
            setSelectedProject(found->id);
        }
    }
    // Asked again because the match above may just have selected one.
    const std::optional<Project> project = namingProject();
    if (!project) {
        setNotice(lines.isEmpty() ? noTextNotice : RecognitionTexts::linesNoticeWithoutProject(lines));
        return;
    }
    const std::optional<QString> token = LocalTextRecognition::suggestSubjob(lines, *project);
    // A label that could not be a folder name formats to nothing; the lines are shown instead.
    const QString formatted = token ? NameCaseFormatter::formatSubjobToken(*token) : QString();
    if (!formatted.isEmpty()) {
        // Built from the file's current name, not from the text in the field, so a reading
        // replaces the earlier proposal instead of adding to it.
        setName(NameCaseFormatter::standardizeFilename(currentName(), project->name, project->aliases,
                                                       rawValue(sortingCategory_), formatted));
        setNotice(RecognitionTexts::tokenNotice(formatted));
        return;
    }
    // No usable label: the name stays as it is and only the notice changes.
    setNotice(lines.isEmpty() ? noTextNotice : RecognitionTexts::linesNotice(lines));
}

// Needs both a view model and a file, which are used here unchecked. The callers make sure of
// them: valid() is false without a file, idle() without a view model.
void QuickRenameEditorState::rename() {
    // The answer comes back only to an editor still there, and still holding the name it is about.
    model_->renameReviewedFile(*file_, name_, [editor = QPointer(this), name = name_](const QString& report) {
        if (editor && editor->name_ == name) editor->setDryRunReport(report);
    });
}

void QuickRenameEditorState::submit() {
    // Does not ask for ocrBusy_ as canApply() does, so a rename can start while a picture is being
    // read.
    if (valid() && idle()) {
        rename();
    }
}

void QuickRenameEditorState::apply() {
    if (canApply()) {
        rename();
    }
}

void QuickRenameEditorState::chooseProject(const QString& id) {
    // Must come before suggest(), which names by the selected project first. Pressing the chip
    // already chosen changes nothing here but still makes a fresh proposal.
    setSelectedProject(parseUuid(id));
    suggest();
}

} // namespace kivo

#include "moc_quick_rename_editor_state.cpp"
