#include "app/pages/studio/studio_inspector.h"

#include "app/pages/studio/studio_page.h"
#include "app/view_model/view_rows.h"

#include <algorithm>

namespace kivo {

StudioInspector::StudioInspector(StudioPage& page) : StudioPart(page) {}

void StudioInspector::reviewPreview() {
    if (const auto& preview = page_.previewFile()) page_.naming()->reviewSingle(*preview);
}

void StudioInspector::submitPreview() {
    if (const auto& preview = page_.previewFile()) page_.naming()->submitInline(*preview);
}

void StudioInspector::openPreview() {
    if (page_.viewModel() && page_.previewFile()) page_.viewModel()->openReference(*page_.previewFile());
}

void StudioInspector::trashPreview() {
    if (page_.viewModel() && page_.previewFile()) page_.viewModel()->trash()->send(*page_.previewFile());
}

void StudioInspector::undoLastTrash() {
    if (page_.viewModel()) page_.viewModel()->trash()->undoLast();
}

void StudioInspector::toggleAdvanced() {
    page_.update([](auto& f) {
        f.inlineExpanded = !f.inlineExpanded;
        f.inspectorDetails = false;
    });
}

void StudioInspector::toggleDetails() {
    page_.update([](auto& f) {
        f.inspectorDetails = !f.inspectorDetails;
        f.inlineExpanded = false;
    });
}

QString StudioInspector::previewIDText() const {
    return page_.fields().previewID.value_or(QString());
}
void StudioInspector::setPreviewID(std::optional<QString> id) {
    page_.update([&](auto& f) { f.previewID = std::move(id); });
}
void StudioInspector::setPreviewIDText(const QString& id) {
    setPreviewID(id.isEmpty() ? std::nullopt : std::optional<QString>(id));
}
bool StudioInspector::reachedEnd() const {
    return page_.fields().reachedEnd;
}
void StudioInspector::setReachedEnd(bool on) {
    page_.update([&](auto& f) { f.reachedEnd = on; });
}
bool StudioInspector::inlineExpanded() const {
    return page_.fields().inlineExpanded;
}
void StudioInspector::setInlineExpanded(bool on) {
    page_.update([&](auto& f) { f.inlineExpanded = on; });
}
bool StudioInspector::inspectorDetails() const {
    return page_.fields().inspectorDetails;
}
void StudioInspector::setInspectorDetails(bool on) {
    page_.update([&](auto& f) { f.inspectorDetails = on; });
}

QVariant StudioInspector::previewFileRow() const {
    const auto& preview = page_.previewFile();
    return preview ? QVariant(ViewRows::fileRecord(*preview)) : QVariant();
}

bool StudioInspector::previewInRecords() const {
    const auto& preview = page_.previewFile();
    const std::vector<FileRecord>& records = page_.records();
    return preview && std::any_of(records.begin(), records.end(),
                                  [&](const FileRecord& record) { return record.id() == preview->id(); });
}

QString StudioInspector::previewFolderName() const {
    const auto& preview = page_.previewFile();
    return preview ? StudioPageRules::containingFolder(*preview).name() : QString();
}

QString StudioInspector::expectedNameText() const {
    const auto& preview = page_.previewFile();
    return preview ? page_.naming()->expectedName(*preview).value_or(QString()) : QString();
}

bool StudioInspector::hasInlinePlan() const {
    const auto& preview = page_.previewFile();
    return page_.viewModel() && preview && StudioRenameRules::isPlanOf(page_.renameFeature()->plan(), *preview);
}

QString StudioInspector::inlineTarget() const {
    return hasInlinePlan() ? StudioRenameRules::planTargetName(*page_.renameFeature()->plan()).value_or(QString())
                           : QString();
}

QStringList StudioInspector::inlineIssues() const {
    return hasInlinePlan() ? StudioRenameRules::issues(page_.renameFeature()->checks()) : QStringList();
}

bool StudioInspector::inlineReadyNow() const {
    const auto& preview = page_.previewFile();
    return preview && page_.naming()->inlineReady(*preview);
}

} // namespace kivo

#include "moc_studio_inspector.cpp"
