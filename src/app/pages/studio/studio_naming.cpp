/*
 * Edits the naming fields in the page's shared field set and turns them into rename plans, saved
 * folder rules and previews. Plain setters change one field, while a drafted part also renumbers.
 * An inline rename goes through a plan first and is executed once that plan is ready for the name
 * the fields give now; a batch is only prepared here. Results are worked out from the fields on
 * each call, so no copy of them can go stale.
 */
#include "app/pages/studio/studio_naming.h"

#include "app/pages/studio/studio_page_rules.h"

namespace kivo {

// `renames` is kept as a reference to the page's own follower, so a changed view model shows up
// here without rewiring. It can be empty, hence the checks before each use.
StudioNaming::StudioNaming(StudioFields& fields, const Followed<StudioRenameFeature>& renames)
    : StudioPart(fields), renames_(renames) {}

// The next number is worked out from the drafted rule before the update, so the new name and its
// number arrive in one change. Without a folder in question `start` keeps its value.
void StudioNaming::draftField(StudioRenameRules::RulePart part, const QString& text) {
    const FolderNamingRule rule = StudioRenameRules::drafted(fields_.currentRule(), part, text);
    const std::optional<FilePath> folder = fields_.folderInQuestion();
    const std::optional<std::int64_t> next =
        folder ? std::optional<std::int64_t>(fields_.nextNumber(rule, *folder)) : std::nullopt;
    fields_.update([&](auto& f) {
        f.renameJob = rule.job;
        f.renamePurpose = rule.purpose;
        f.renameDetail = rule.detail;
        if (next) f.start = *next;
    });
}

// A part name that rulePart() does not know changes no field.
void StudioNaming::draftField(const QString& part, const QString& text) {
    if (const std::optional<StudioRenameRules::RulePart> known = StudioRenameRules::rulePart(part)) {
        draftField(*known, text);
    }
}

void StudioNaming::reviewSingle(const FileRecord& file) {
    const auto& projectID = fields_->projectID;
    if (!renames_ || !projectID) return;
    // The folder comes from the file itself, so this works with no folder chosen, unlike
    // reviewBatch().
    renames_->prepareFolderRename(*projectID, StudioPageRules::containingFolder(file), {file}, fields_.currentRule(),
                                  true);
}

void StudioNaming::submitInline(const FileRecord& file) {
    if (!renames_) return;
    if (inlineReady(file)) {
        // nextID() is evaluated before the rename starts, while the list still holds the file
        // under its old name.
        renames_->execute(nextID(file));
    } else {
        reviewSingle(file);
    }
}

std::optional<QString> StudioNaming::nextID(const FileRecord& file) const {
    return StudioRenameRules::nextID(fields_.filtered(), file);
}

std::optional<QString> StudioNaming::expectedName(const FileRecord& file) const {
    return StudioRenameRules::expectedName(fields_.currentRule(), file);
}

bool StudioNaming::inlineReady(const FileRecord& file) const {
    return renames_ && StudioRenameRules::ready(renames_->plan(), renames_->checks(), file, expectedName(file));
}

QString StudioNaming::inlineNotReadyReason(const FileRecord& file) const {
    return renames_ ? StudioRenameRules::notReadyReason(renames_->plan(), renames_->checks(), file, expectedName(file))
                    : QString();
}

// Does nothing without a chosen folder, as the rule is saved per project and folder.
void StudioNaming::rememberFolderRule() {
    const auto& projectID = fields_->projectID;
    if (renames_ && projectID && fields_.folder()) {
        renames_->saveFolderRule(*projectID, *fields_.folder(), fields_.currentRule());
    }
}

void StudioNaming::reviewBatch() {
    const auto& projectID = fields_->projectID;
    if (renames_ && projectID && fields_.folder()) {
        renames_->prepareFolderRename(*projectID, *fields_.folder(), fields_.selection(), fields_.currentRule(), false);
    }
}

StudioRenameRules::BatchRename StudioNaming::batchRename() const {
    return StudioRenameRules::batchRename(fields_.currentRule(), fields_.selection(), fields_->projectID.has_value(),
                                          fields_.folder());
}

const QString& StudioNaming::renameJob() const {
    return fields_->renameJob;
}
// Stores the text as given and leaves `start` alone; draftField() is the way that renumbers.
void StudioNaming::setRenameJob(const QString& text) {
    fields_.update([&](auto& f) { f.renameJob = text; });
}
const QString& StudioNaming::renamePurpose() const {
    return fields_->renamePurpose;
}
void StudioNaming::setRenamePurpose(const QString& text) {
    fields_.update([&](auto& f) { f.renamePurpose = text; });
}
const QString& StudioNaming::renameDetail() const {
    return fields_->renameDetail;
}
void StudioNaming::setRenameDetail(const QString& text) {
    fields_.update([&](auto& f) { f.renameDetail = text; });
}
qint64 StudioNaming::start() const {
    return fields_->start;
}
void StudioNaming::setStart(qint64 number) {
    fields_.update([&](auto& f) { f.start = number; });
}
void StudioNaming::setStartNumber(double number) {
    setStart(StudioFields::wholeNumber(number, 1));
}
bool StudioNaming::autoNumber() const {
    return fields_->autoNumber;
}
// Only stores the switch. The page's reaction to it, numberingSwitched(), moves `start` when it
// goes on.
void StudioNaming::setAutoNumber(bool on) {
    fields_.update([&](auto& f) { f.autoNumber = on; });
}
// Read from the rule instead of the field, so it can differ from renameJob() by the trimming.
QString StudioNaming::draftJob() const {
    return fields_.currentRule().job;
}
QString StudioNaming::draftPurpose() const {
    return fields_.currentRule().purpose;
}
QString StudioNaming::draftDetail() const {
    return fields_.currentRule().detail;
}

} // namespace kivo

#include "moc_studio_naming.cpp"
