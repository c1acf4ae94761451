/*
 * Turns the studio document and the handoff journal into rows for three keyed lists, and turns
 * user edits into changed documents to save. Edits do not touch the rows directly: the lists are
 * rebuilt when documentChanged arrives. Typed text and the open confirmation live in the shared
 * fields instead, so they change without a save. Checklist edits and a confirmed handoff need a
 * present document and a chosen project, while export grants need only the document.
 */
#include "app/pages/studio/studio_handoff.h"

#include "app/pages/studio/studio_page_rules.h"
#include "app/view_model/view_rows.h"
#include "core/translation/translation.h"

namespace kivo {

StudioHandoff::StudioHandoff(StudioFields& fields, const StudioDocument& document,
                             const Followed<HandoffFeature>& handoff)
    : StudioPart(fields), document_(document), handoff_(handoff), checklistItems_({"id", "label", "checked"}),
      handoffRows_({"id", "title", "destination", "error"}), exportGrants_(ViewRows::grantRoles) {
    // One signal rebuilds all three lists, so the checklist, history and grants are refreshed
    // together.
    connect(this, &StudioPart::documentChanged, this, &StudioHandoff::list);
}

void StudioHandoff::list() {
    QList<QVariantMap> items;
    QList<QVariantMap> handoffs;
    QList<QVariantMap> grants;
    // Without a document the three lists stay empty and are still passed on below, which clears
    // rows left from an earlier document.
    if (document_.present()) {
        for (const DeliveryItem& item : StudioPageRules::checklist(document_.state(), fields_->projectID)) {
            items.append(QVariantMap{{QStringLiteral("id"), uuidText(item.id)},
                                     {QStringLiteral("label"), item.label},
                                     {QStringLiteral("checked"), item.checked}});
        }
        const std::vector<JournalEntry>& entries = handoff_->entries();
        // The entries are walked backwards to put the last one on top: a journal of A, B, C is
        // listed as C, B, A.
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            handoffs.append(QVariantMap{
                {QStringLiteral("id"), uuidText(entry->operation.id)},
                {QStringLiteral("title"), StudioPageRules::handoffTitle(*entry)},
                {QStringLiteral("destination"), entry->operation.destination.path()},
                {QStringLiteral("error"), entry->error ? kivoMessageVietnamese(*entry->error) : QString()}});
        }
        for (const FolderGrant& grant : document_.state().exportGrants) grants.append(ViewRows::grant(grant));
    }
    checklistItems_.update(items);
    handoffRows_.update(handoffs);
    exportGrants_.update(grants);
}

void StudioHandoff::addChecklistItem() {
    const auto& projectID = fields_->projectID;
    if (!document_.present() || !projectID) return;
    // A label of nothing but spaces is refused here, and the typed text stays in the field.
    if (!StudioPageRules::trimmedName(fields_->checklistLabel)) return;
    // The label goes in as typed: only the emptiness test looks past its spaces.
    DeliveryItem item{newUuid(), fields_->checklistLabel, false};
    document_.save(StudioPageRules::withChecklistItem(document_.state(), *projectID, item));
    // The field is cleared after the item has taken its copy of the label; clearing it earlier
    // would store an empty label.
    setChecklistLabel(QString());
}

void StudioHandoff::setItemChecked(const QString& itemID, bool checked) {
    const auto& projectID = fields_->projectID;
    const std::optional<Uuid> id = parseUuid(itemID);
    // An id that does not parse as a UUID ends the call here, so nothing is saved for it.
    if (!document_.present() || !projectID || !id) return;
    // The rule may return no document, in which case there is nothing to save and the stored one
    // stays as it is.
    if (auto changed = StudioPageRules::withItemChecked(document_.state(), *projectID, *id, checked)) {
        document_.save(std::move(*changed));
    }
}

void StudioHandoff::removeChecklistItem(const QString& itemID) {
    const auto& projectID = fields_->projectID;
    const std::optional<Uuid> id = parseUuid(itemID);
    if (!document_.present() || !projectID || !id) return;
    document_.save(StudioPageRules::withoutChecklistItem(document_.state(), *projectID, *id));
}

void StudioHandoff::removeExportGrant(const QString& grantID) {
    const std::optional<Uuid> id = parseUuid(grantID);
    // No project is asked for, because the grants belong to the document as a whole and not to one
    // project's checklist.
    if (!document_.present() || !id) return;
    document_.save(StudioPageRules::withoutExportGrant(document_.state(), *id));
}

void StudioHandoff::reviewHandoff() {
    setApproveHandoff(true);
}

void StudioHandoff::confirmHandoff() {
    // The confirmation closes first and unconditionally, so it does not stay open when the
    // document or project has gone in the meantime and no handoff is created.
    setApproveHandoff(false);
    const auto& projectID = fields_->projectID;
    if (document_.present() && projectID) handoff_->create(*projectID);
}

void StudioHandoff::cancelHandoff() {
    setApproveHandoff(false);
}

const QString& StudioHandoff::checklistLabel() const {
    return fields_->checklistLabel;
}
void StudioHandoff::setChecklistLabel(const QString& text) {
    fields_.update([&](auto& f) { f.checklistLabel = text; });
}
bool StudioHandoff::checklistLabelReady() const {
    // Uses the same trimming test as addChecklistItem, so the readiness shown and the label
    // accepted agree: "  " is not ready, " a " is.
    return StudioPageRules::trimmedName(fields_->checklistLabel).has_value();
}

QString StudioHandoff::handoffSummary() const {
    return StudioPageRules::handoffSummary(fields_.handoffCheck());
}

QString StudioHandoff::handoffMessage() const {
    // With no document the open items are counted over an empty list, so the message can still be
    // built from the check alone.
    const std::vector<DeliveryItem> list = document_.present()
                                               ? StudioPageRules::checklist(document_.state(), fields_->projectID)
                                               : std::vector<DeliveryItem>{};
    return StudioPageRules::handoffMessage(fields_.handoffCheck(), StudioPageRules::openItems(list));
}

StudioPageRules::HandoffReview StudioHandoff::handoffReview() const {
    const auto& projectID = fields_->projectID;
    const std::vector<FileRecord>* listed = document_.listedFiles(projectID);
    // A missing list and an empty one are told apart: a null pointer passes false, false; an empty
    // list passes true, true; a list with files passes true, false. The null test also guards the
    // call to empty().
    return StudioPageRules::handoffReview(document_.present() && projectID, listed != nullptr,
                                          listed && listed->empty());
}

bool StudioHandoff::approveHandoff() const {
    return fields_->approveHandoff;
}
void StudioHandoff::setApproveHandoff(bool on) {
    fields_.update([&](auto& f) { f.approveHandoff = on; });
}

} // namespace kivo

#include "moc_studio_handoff.cpp"
