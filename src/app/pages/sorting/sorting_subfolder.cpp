/*
 * Keeps the user's sub-folder choice and the editor's open state, while the sub-folder that
 * finally applies is read from the page's derived state. A change to the choice makes the page
 * recompute; opening or closing the editor does not.
 */
#include "app/pages/sorting/sorting_subfolder.h"

#include "app/pages/sorting/sorting_field.h"
#include "app/pages/sorting/sorting_page.h"
#include "core/classification/subjob_grouping.h"

namespace kivo {

SortingSubfolder::SortingSubfolder(SortingPage& page) : QObject(&page), page_(page) {}

bool SortingSubfolder::hasActiveSubfolder() const {
    return page_.derived().activeSubfolder.has_value();
}

QString SortingSubfolder::activeSubfolderText() const {
    return page_.derived().activeSubfolder.value_or(QString());
}

void SortingSubfolder::setGroupBySubjob(bool on) {
    if (assignField(*this, choice_.groupBySubjob, on, &SortingSubfolder::groupBySubjobChanged)) {
        page_.recompute();
    }
}

void SortingSubfolder::setCustomSubfolder(const QString& name) {
    if (assignField(*this, choice_.customSubfolder, name, &SortingSubfolder::customSubfolderChanged)) {
        page_.recompute();
    }
}

void SortingSubfolder::setClearedFingerprint(const QString& fingerprint) {
    // An empty string is stored as no value, so passing one lifts the cross.
    std::optional<QString> next = fingerprint.isEmpty() ? std::nullopt : std::optional<QString>(fingerprint);
    if (assignField(*this, choice_.clearedFingerprint, std::move(next), &SortingSubfolder::clearedFingerprintChanged)) {
        page_.recompute();
    }
}

void SortingSubfolder::setEditing(bool on) {
    assignField(*this, isEditing_, on, &SortingSubfolder::isEditingSubfolderChanged);
}

void SortingSubfolder::startSubfolder() {
    const auto top = page_.top();
    if (!top) {
        return;
    }
    setEditing(true);
    // A name without a detected label gets the example text, which leaves the editor with
    // something to change.
    setCustomSubfolder(
        SubjobGrouping::detectSubjob(top->file.filename(), page_.suggested()).value_or(QStringLiteral("post-15")));
    setClearedFingerprint(QString());
}

void SortingSubfolder::renameSubfolder() {
    // The shown name may have been derived rather than typed; storing it as the custom name makes
    // it a choice of its own.
    setCustomSubfolder(page_.derived().activeSubfolder.value_or(QString()));
    setEditing(true);
}

void SortingSubfolder::dropSubfolder() {
    const auto top = page_.top();
    if (!top) {
        return;
    }
    // The cross is tied to this file's fingerprint, while the custom name emptied below is gone
    // for the next cards too.
    setClearedFingerprint(top->file.fingerprint());
    setCustomSubfolder(QString());
}

} // namespace kivo

#include "moc_sorting_subfolder.cpp"
