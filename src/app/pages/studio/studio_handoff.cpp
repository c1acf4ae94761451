#include "app/pages/studio/studio_handoff.h"

#include "app/pages/studio/studio_page.h"
#include "app/view_model/view_rows.h"
#include "core/translation/translation.h"

namespace kivo {

StudioHandoff::StudioHandoff(StudioPage& page)
    : StudioPart(page), checklistItems_({"id", "label", "checked"}),
      handoffRows_({"id", "title", "destination", "error"}), exportGrants_(ViewRows::grantRoles) {
    connect(this, &StudioPart::documentChanged, this, &StudioHandoff::list);
}

void StudioHandoff::list() {
    const KivoViewModel* model = page_.viewModel();
    QList<QVariantMap> items;
    QList<QVariantMap> handoffs;
    QList<QVariantMap> grants;
    if (model) {
        for (const DeliveryItem& item : StudioPageRules::checklist(model->studio(), page_.fields().projectID)) {
            items.append(QVariantMap{{QStringLiteral("id"), uuidText(item.id)},
                                     {QStringLiteral("label"), item.label},
                                     {QStringLiteral("checked"), item.checked}});
        }
        const std::vector<JournalEntry>& entries = page_.handoffFeature()->entries();
        for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
            handoffs.append(QVariantMap{
                {QStringLiteral("id"), uuidText(entry->operation.id)},
                {QStringLiteral("title"), StudioPageRules::handoffTitle(*entry)},
                {QStringLiteral("destination"), entry->operation.destination.path()},
                {QStringLiteral("error"), entry->error ? kivoMessageVietnamese(*entry->error) : QString()}});
        }
        for (const FolderGrant& grant : model->studio().exportGrants) grants.append(ViewRows::grant(grant));
    }
    checklistItems_.update(items);
    handoffRows_.update(handoffs);
    exportGrants_.update(grants);
}

void StudioHandoff::addChecklistItem() {
    KivoViewModel* model = page_.viewModel();
    const auto& projectID = page_.fields().projectID;
    if (!model || !projectID) return;
    if (!StudioPageRules::trimmedName(page_.fields().checklistLabel)) return;
    // The label goes in as typed: only the emptiness test looks past its spaces.
    DeliveryItem item{newUuid(), page_.fields().checklistLabel, false};
    model->saveStudio(StudioPageRules::withChecklistItem(model->studio(), *projectID, item));
    setChecklistLabel(QString());
}

void StudioHandoff::setItemChecked(const QString& itemID, bool checked) {
    KivoViewModel* model = page_.viewModel();
    const auto& projectID = page_.fields().projectID;
    const std::optional<Uuid> id = parseUuid(itemID);
    if (!model || !projectID || !id) return;
    if (auto changed = StudioPageRules::withItemChecked(model->studio(), *projectID, *id, checked)) {
        model->saveStudio(std::move(*changed));
    }
}

void StudioHandoff::removeChecklistItem(const QString& itemID) {
    KivoViewModel* model = page_.viewModel();
    const auto& projectID = page_.fields().projectID;
    const std::optional<Uuid> id = parseUuid(itemID);
    if (!model || !projectID || !id) return;
    model->saveStudio(StudioPageRules::withoutChecklistItem(model->studio(), *projectID, *id));
}

void StudioHandoff::removeExportGrant(const QString& grantID) {
    KivoViewModel* model = page_.viewModel();
    const std::optional<Uuid> id = parseUuid(grantID);
    if (!model || !id) return;
    model->saveStudio(StudioPageRules::withoutExportGrant(model->studio(), *id));
}

void StudioHandoff::reviewHandoff() {
    setApproveHandoff(true);
}

void StudioHandoff::confirmHandoff() {
    setApproveHandoff(false);
    const auto& projectID = page_.fields().projectID;
    if (page_.viewModel() && projectID) page_.handoffFeature()->create(*projectID);
}

void StudioHandoff::cancelHandoff() {
    setApproveHandoff(false);
}

const QString& StudioHandoff::checklistLabel() const {
    return page_.fields().checklistLabel;
}
void StudioHandoff::setChecklistLabel(const QString& text) {
    page_.update([&](auto& f) { f.checklistLabel = text; });
}
bool StudioHandoff::checklistLabelReady() const {
    return StudioPageRules::trimmedName(page_.fields().checklistLabel).has_value();
}

QString StudioHandoff::handoffSummary() const {
    return StudioPageRules::handoffSummary(page_.handoffCheck());
}

QString StudioHandoff::handoffMessage() const {
    const KivoViewModel* model = page_.viewModel();
    const std::vector<DeliveryItem> list =
        model ? StudioPageRules::checklist(model->studio(), page_.fields().projectID) : std::vector<DeliveryItem>{};
    return StudioPageRules::handoffMessage(page_.handoffCheck(), StudioPageRules::openItems(list));
}

StudioPageRules::HandoffReview StudioHandoff::handoffReview() const {
    const KivoViewModel* model = page_.viewModel();
    const auto& projectID = page_.fields().projectID;
    const bool listed = model && projectID && model->inventoryProject() == projectID;
    return StudioPageRules::handoffReview(model && projectID, listed, listed && model->inventory().empty());
}

bool StudioHandoff::approveHandoff() const {
    return page_.fields().approveHandoff;
}
void StudioHandoff::setApproveHandoff(bool on) {
    page_.update([&](auto& f) { f.approveHandoff = on; });
}

} // namespace kivo

#include "moc_studio_handoff.cpp"
