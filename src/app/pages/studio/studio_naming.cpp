#include "app/pages/studio/studio_naming.h"

#include "app/pages/studio/studio_page.h"

namespace kivo {

StudioNaming::StudioNaming(StudioPage& page) : StudioPart(page) {}

void StudioNaming::draftField(StudioRenameRules::RulePart part, const QString& text) {
    const FolderNamingRule rule = StudioRenameRules::drafted(page_.currentRule(), part, text);
    const std::optional<FilePath> folder = page_.folderInQuestion();
    const std::optional<std::int64_t> next =
        folder ? std::optional<std::int64_t>(page_.nextNumber(rule, *folder)) : std::nullopt;
    page_.update([&](auto& f) {
        f.renameJob = rule.job;
        f.renamePurpose = rule.purpose;
        f.renameDetail = rule.detail;
        if (next) f.start = *next;
    });
}

void StudioNaming::draftField(const QString& part, const QString& text) {
    if (const std::optional<StudioRenameRules::RulePart> known = StudioRenameRules::rulePart(part)) {
        draftField(*known, text);
    }
}

void StudioNaming::reviewSingle(const FileRecord& file) {
    const auto& projectID = page_.fields().projectID;
    if (!page_.viewModel() || !projectID) return;
    page_.renameFeature()->prepareFolderRename(*projectID, StudioPageRules::containingFolder(file), {file},
                                               page_.currentRule(), true);
}

void StudioNaming::submitInline(const FileRecord& file) {
    if (!page_.viewModel()) return;
    if (inlineReady(file)) {
        page_.renameFeature()->execute(nextID(file));
    } else {
        reviewSingle(file);
    }
}

std::optional<QString> StudioNaming::nextID(const FileRecord& file) const {
    return StudioRenameRules::nextID(page_.filtered(), file);
}

std::optional<QString> StudioNaming::expectedName(const FileRecord& file) const {
    return StudioRenameRules::expectedName(page_.currentRule(), file);
}

bool StudioNaming::inlineReady(const FileRecord& file) const {
    StudioRenameFeature* renames = page_.renameFeature();
    return page_.viewModel() && StudioRenameRules::ready(renames->plan(), renames->checks(), file, expectedName(file));
}

void StudioNaming::rememberFolderRule() {
    const auto& projectID = page_.fields().projectID;
    if (page_.viewModel() && projectID && page_.folder()) {
        page_.renameFeature()->saveFolderRule(*projectID, *page_.folder(), page_.currentRule());
    }
}

void StudioNaming::reviewBatch() {
    const auto& projectID = page_.fields().projectID;
    if (page_.viewModel() && projectID && page_.folder()) {
        page_.renameFeature()->prepareFolderRename(*projectID, *page_.folder(), page_.selection(), page_.currentRule(),
                                                   false);
    }
}

StudioRenameRules::BatchRename StudioNaming::batchRename() const {
    return StudioRenameRules::batchRename(page_.currentRule(), page_.selection(), page_.fields().projectID.has_value(),
                                          page_.folder());
}

const QString& StudioNaming::renameJob() const {
    return page_.fields().renameJob;
}
void StudioNaming::setRenameJob(const QString& text) {
    page_.update([&](auto& f) { f.renameJob = text; });
}
const QString& StudioNaming::renamePurpose() const {
    return page_.fields().renamePurpose;
}
void StudioNaming::setRenamePurpose(const QString& text) {
    page_.update([&](auto& f) { f.renamePurpose = text; });
}
const QString& StudioNaming::renameDetail() const {
    return page_.fields().renameDetail;
}
void StudioNaming::setRenameDetail(const QString& text) {
    page_.update([&](auto& f) { f.renameDetail = text; });
}
qint64 StudioNaming::start() const {
    return page_.fields().start;
}
void StudioNaming::setStart(qint64 number) {
    page_.update([&](auto& f) { f.start = number; });
}
void StudioNaming::setStartNumber(double number) {
    setStart(StudioPage::wholeNumber(number, 1));
}
bool StudioNaming::autoNumber() const {
    return page_.fields().autoNumber;
}
void StudioNaming::setAutoNumber(bool on) {
    page_.update([&](auto& f) { f.autoNumber = on; });
}
QString StudioNaming::draftJob() const {
    return page_.currentRule().job;
}
QString StudioNaming::draftPurpose() const {
    return page_.currentRule().purpose;
}
QString StudioNaming::draftDetail() const {
    return page_.currentRule().detail;
}

} // namespace kivo

#include "moc_studio_naming.cpp"
