/*
 * Answers the preview pane's questions about one file and forwards its buttons to the naming part,
 * the document's viewer or the Trash. The previewed file comes from the shared fields and may be
 * absent, so the actions on it then do nothing and the texts come back empty. Plan details are
 * read from the rename feature only after hasInlinePlan has confirmed that the current plan is for
 * this file. Pane modes are kept in the shared fields too.
 */
#include "app/pages/studio/studio_inspector.h"

#include "app/pages/studio/studio_naming.h"
#include "app/pages/studio/studio_page_rules.h"

#include <algorithm>

namespace kivo {

StudioInspector::StudioInspector(StudioFields& fields, StudioNaming& naming, const StudioDocument& document,
                                 const Followed<StudioRenameFeature>& renames, const Followed<TrashFeature>& trash)
    : StudioPart(fields), naming_(naming), document_(document), renames_(renames), trash_(trash) {}

void StudioInspector::reviewPreview() {
    if (const auto& preview = fields_.previewFile()) naming_.reviewSingle(*preview);
}

void StudioInspector::submitPreview() {
    if (const auto& preview = fields_.previewFile()) naming_.submitInline(*preview);
}

void StudioInspector::openPreview() {
    if (fields_.previewFile()) document_.openReference(*fields_.previewFile());
}

void StudioInspector::trashPreview() {
    // Both the followed Trash feature and the previewed file can be absent; either one missing
    // makes this a no-op.
    if (trash_ && fields_.previewFile()) trash_->send(*fields_.previewFile());
}

void StudioInspector::undoLastTrash() {
    // Needs no previewed file, so an undo still works after the preview has become empty.
    if (trash_) trash_->undoLast();
}

void StudioInspector::toggleAdvanced() {
    fields_.update([](auto& f) {
        // Opening one mode closes the other in a single update. From details shown, this gives
        // advanced on and details off; pressing again leaves both off. The plain setters below
        // change one flag and do not keep this exclusion.
        f.inlineExpanded = !f.inlineExpanded;
        f.inspectorDetails = false;
    });
}

void StudioInspector::toggleDetails() {
    fields_.update([](auto& f) {
        f.inspectorDetails = !f.inspectorDetails;
        f.inlineExpanded = false;
    });
}

QString StudioInspector::previewIDText() const {
    return fields_->previewID.value_or(QString());
}
void StudioInspector::setPreviewID(std::optional<QString> id) {
    fields_.update([&](auto& f) { f.previewID = std::move(id); });
}
void StudioInspector::setPreviewIDText(const QString& id) {
    // An empty string from QML stands for no preview and is stored as an absent id, the reverse of
    // what previewIDText returns.
    setPreviewID(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}
bool StudioInspector::reachedEnd() const {
    return fields_->reachedEnd;
}
void StudioInspector::setReachedEnd(bool on) {
    fields_.update([&](auto& f) { f.reachedEnd = on; });
}
bool StudioInspector::inlineExpanded() const {
    return fields_->inlineExpanded;
}
void StudioInspector::setInlineExpanded(bool on) {
    fields_.update([&](auto& f) { f.inlineExpanded = on; });
}
bool StudioInspector::inspectorDetails() const {
    return fields_->inspectorDetails;
}
void StudioInspector::setInspectorDetails(bool on) {
    fields_.update([&](auto& f) { f.inspectorDetails = on; });
}

bool StudioInspector::previewInRecords() const {
    const auto& preview = fields_.previewFile();
    const std::vector<FileRecord>& records = fields_.records();
    // Files are matched by id, so a record whose other data differs from the previewed copy still
    // counts as the same file.
    return preview && std::any_of(records.begin(), records.end(),
                                  [&](const FileRecord& record) { return record.id() == preview->id(); });
}

QString StudioInspector::previewFolderName() const {
    const auto& preview = fields_.previewFile();
    return preview ? StudioPageRules::containingFolder(*preview).name() : QString();
}

QString StudioInspector::expectedNameText() const {
    const auto& preview = fields_.previewFile();
    return preview ? naming_.expectedName(*preview).value_or(QString()) : QString();
}

bool StudioInspector::hasInlinePlan() const {
    const auto& preview = fields_.previewFile();
    // The feature holds one current plan, which may be for another file. Checking it against the
    // preview keeps that file's target, issues and dry run out of this pane.
    return renames_ && preview && StudioRenameRules::isPlanOf(renames_->plan(), *preview);
}

QString StudioInspector::inlineTarget() const {
    // The plan is dereferenced on the strength of hasInlinePlan, which also covers an absent
    // rename feature; the test must stay ahead of it.
    return hasInlinePlan() ? StudioRenameRules::planTargetName(*renames_->plan()).value_or(QString()) : QString();
}

QStringList StudioInspector::inlineIssues() const {
    return hasInlinePlan() ? StudioRenameRules::issues(renames_->checks()) : QStringList();
}

bool StudioInspector::inlineReadyNow() const {
    const auto& preview = fields_.previewFile();
    // Readiness and the reason below both come from the naming part, which also carries out the
    // submit.
    return preview && naming_.inlineReady(*preview);
}

QString StudioInspector::inlineBlockedReason() const {
    const auto& preview = fields_.previewFile();
    return preview ? naming_.inlineNotReadyReason(*preview) : QString();
}

Notice StudioInspector::inlineDryRunNotice() const {
    // A default notice is returned when the plan is not for the previewed file, so switching files
    // drops the earlier file's dry run from view.
    return hasInlinePlan() ? renames_->dryRunNotice() : Notice();
}

} // namespace kivo

#include "moc_studio_inspector.cpp"
