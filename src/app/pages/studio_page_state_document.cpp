/*
 * Turns edits made in the references, delivery and rules tools into changed copies of the studio
 * document, and turns that document back into plain rows for QML. An edit checks its
 * preconditions, has StudioPageRules build the changed document and passes it to saveStudio;
 * nothing here alters the document in place. The reading methods take the model's current document
 * on each call, so they need documentChanged to tell QML when to ask again. followDocument wires
 * that signal up. The one cached result is the handoff check, kept together with the inventory it
 * was counted from.
 */
#include "app/pages/studio_page_state.h"

#include "app/view_model/view_rows.h"
#include "core/text/translation.h"

#include <algorithm>
#include <cmath>

namespace kivo {

namespace {

const QString badExtension = QStringLiteral("Đuôi tệp chỉ gồm chữ và số.");

// The match is exact and case-sensitive. Another text gives no limit, and setImageLimit then saves
// nothing.
std::optional<StudioPageRules::ImageLimit> imageLimitNamed(const QString& name) {
    using StudioPageRules::ImageLimit;
    if (name == QStringLiteral("minimumWidth")) return ImageLimit::minimumWidth;
    if (name == QStringLiteral("minimumHeight")) return ImageLimit::minimumHeight;
    if (name == QStringLiteral("maximumMegabytes")) return ImageLimit::maximumMegabytes;
    return std::nullopt;
}

} // namespace

void StudioPageState::followDocument() {
    connect(this, &StudioPageState::fieldsChanged, this, &StudioPageState::documentFieldsChanged);
    // The model's own signals are connected inside this handler because the model can arrive or
    // change after followDocument has run.
    connect(this, &StudioPageState::viewModelChanged, this, [this] {
        if (model_) {
            // Both signals must have the same signature, since the braced list deduces a single
            // pointer type. inventoryChanged is kept apart because it goes through a comparison
            // before anything is announced.
            for (auto signal : {&KivoViewModel::studioChanged, &KivoViewModel::inventoryProjectChanged}) {
                connect(model_, signal, this, &StudioPageState::documentChanged);
            }
            connect(model_, &KivoViewModel::inventoryChanged, this, &StudioPageState::inventoryCounted);
        }
        // Runs without a model too, which counts an empty inventory and so drops the previous
        // model's figures.
        inventoryCounted();
        // Announced even when the inventories are equal, because the new model's document may
        // still differ.
        Q_EMIT documentChanged();
    });
}

void StudioPageState::documentFieldsChanged() {
    // fieldsChanged also fires for fields these tools don't read here. Typing in the search, for
    // example, leaves this triple equal and stops at the next line, so the rows are not rebuilt
    // for each keystroke.
    auto shown = std::tuple(fields_.projectID, fields_.collectionID, fields_.previewID);
    if (shown == seenDocumentFields_) return;
    // Stored before the signal, so a listener that changes another field meets the new triple and
    // does not cause a second announcement.
    seenDocumentFields_ = std::move(shown);
    Q_EMIT documentChanged();
}

void StudioPageState::inventoryCounted() {
    // Every snapshot announces the inventory; the version families are worked out again only when
    // the files really changed.
    std::vector<FileRecord> inventory = model_ ? model_->inventory() : std::vector<FileRecord>{};
    // The remembered inventory starts empty, so a first empty one returns here and the default
    // check stays in use.
    if (inventory == countedInventory_) return;
    handoffCheck_ = StudioPageRules::handoffCheck(inventory);
    countedInventory_ = std::move(inventory);
    Q_EMIT documentChanged();
}

// References.

void StudioPageState::createCollection() {
    if (!model_) return;
    const std::optional<QString> name = StudioPageRules::trimmedName(fields_.collectionName);
    if (!name) return;
    // The id is made here rather than by the rules, because it is needed again below to choose the
    // new collection.
    const Uuid id = newUuid();
    model_->saveStudio(StudioPageRules::withCollection(model_->studio(), id, *name));
    // Chosen whatever the save comes to: a refused one simply shows no collection.
    setCollectionIDText(uuidText(id));
    setCollectionName(QString());
}

void StudioPageState::addLinks() {
    if (!model_ || !fields_.collectionID || selection_.empty()) return;
    // An empty result means there is nothing to save, so the document is left alone. The files
    // come from the selection found among the page's own records, not from the raw selected ids.
    if (auto changed = StudioPageRules::withLinks(model_->studio(), *fields_.collectionID, selection_)) {
        model_->saveStudio(std::move(*changed));
    }
}

void StudioPageState::removeLink(const QString& fileID) {
    if (!model_ || !fields_.collectionID) return;
    if (auto changed = StudioPageRules::withoutLink(model_->studio(), *fields_.collectionID, fileID)) {
        model_->saveStudio(std::move(*changed));
    }
}

void StudioPageState::removeCollection() {
    if (!model_ || !fields_.collectionID) return;
    model_->saveStudio(StudioPageRules::withoutCollection(model_->studio(), *fields_.collectionID));
    // Cleared last, since the removal above still reads the id.
    setCollectionIDText(QString());
}

void StudioPageState::openLink(const QString& fileID) {
    openFile(fileID);
}

QVariantList StudioPageState::collectionRows() const {
    QVariantList rows;
    if (!model_) return rows;
    for (const ReferenceCollection& collection : model_->studio().collections) {
        rows.append(
            QVariantMap{{QStringLiteral("id"), uuidText(collection.id)}, {QStringLiteral("name"), collection.name}});
    }
    return rows;
}

bool StudioPageState::hasCollection() const {
    // A chosen id is not enough: it must still name a stored collection. An id left from a refused
    // save therefore counts as none.
    return model_ && StudioPageRules::collection(model_->studio(), fields_.collectionID);
}

QVariantList StudioPageState::linkRows() const {
    QVariantList rows;
    const ReferenceCollection* chosen =
        model_ ? StudioPageRules::collection(model_->studio(), fields_.collectionID) : nullptr;
    if (!chosen) return rows;
    for (const FileRecord& file : chosen->files) {
        QVariantMap row = ViewRows::fileRecord(file);
        // With no preview the optional is empty and equals no id, so no row is focused.
        row.insert(QStringLiteral("focused"), fields_.previewID == file.id());
        rows.append(row);
    }
    return rows;
}

bool StudioPageState::collectionNameReady() const {
    return StudioPageRules::trimmedName(fields_.collectionName).has_value();
}

// Delivery.

void StudioPageState::addChecklistItem() {
    if (!model_ || !fields_.projectID) return;
    if (!StudioPageRules::trimmedName(fields_.checklistLabel)) return;
    // The label goes in as typed: only the emptiness test looks past its spaces.
    DeliveryItem item{newUuid(), fields_.checklistLabel, false};
    model_->saveStudio(StudioPageRules::withChecklistItem(model_->studio(), *fields_.projectID, item));
    setChecklistLabel(QString());
}

void StudioPageState::setItemChecked(const QString& itemID, bool checked) {
    // The id comes from QML as text; one that does not parse ends the call without a save.
    const std::optional<Uuid> id = parseUuid(itemID);
    if (!model_ || !fields_.projectID || !id) return;
    if (auto changed = StudioPageRules::withItemChecked(model_->studio(), *fields_.projectID, *id, checked)) {
        model_->saveStudio(std::move(*changed));
    }
}

void StudioPageState::removeChecklistItem(const QString& itemID) {
    const std::optional<Uuid> id = parseUuid(itemID);
    if (!model_ || !fields_.projectID || !id) return;
    model_->saveStudio(StudioPageRules::withoutChecklistItem(model_->studio(), *fields_.projectID, *id));
}

void StudioPageState::removeExportGrant(const QString& grantID) {
    const std::optional<Uuid> id = parseUuid(grantID);
    if (!model_ || !id) return;
    model_->saveStudio(StudioPageRules::withoutExportGrant(model_->studio(), *id));
}

void StudioPageState::reviewHandoff() {
    // Only raises the flag. The archive is not asked for until confirmHandoff.
    setApproveHandoff(true);
}

void StudioPageState::confirmHandoff() {
    // Lowered before the request and outside its condition, so the confirmation closes even when
    // there is no model or project.
    setApproveHandoff(false);
    if (model_ && fields_.projectID) handoff_->create(*fields_.projectID);
}

void StudioPageState::cancelHandoff() {
    setApproveHandoff(false);
}

QVariantList StudioPageState::checklistRows() const {
    QVariantList rows;
    if (!model_) return rows;
    for (const DeliveryItem& item : StudioPageRules::checklist(model_->studio(), fields_.projectID)) {
        rows.append(QVariantMap{{QStringLiteral("id"), uuidText(item.id)},
                                {QStringLiteral("label"), item.label},
                                {QStringLiteral("checked"), item.checked}});
    }
    return rows;
}

bool StudioPageState::checklistLabelReady() const {
    return StudioPageRules::trimmedName(fields_.checklistLabel).has_value();
}

QString StudioPageState::handoffSummary() const {
    // Uses the check inventoryCounted stored, so drawing the summary does not count the files
    // again.
    return StudioPageRules::handoffSummary(handoffCheck_);
}

QString StudioPageState::handoffMessage() const {
    // The open items are worked out on each call, unlike the check, because ticking an item
    // changes the document but not the inventory.
    const std::vector<DeliveryItem> list =
        model_ ? StudioPageRules::checklist(model_->studio(), fields_.projectID) : std::vector<DeliveryItem>{};
    return StudioPageRules::handoffMessage(handoffCheck_, StudioPageRules::openItems(list));
}

bool StudioPageState::canReviewHandoff() const {
    // The loaded inventory must belong to the chosen project. After a switch from project A to B,
    // this stays false while the model still holds A's files.
    return model_ && fields_.projectID && model_->inventoryProject() == fields_.projectID &&
           !model_->inventory().empty();
}

QVariantList StudioPageState::handoffRows() const {
    QVariantList rows;
    if (!model_) return rows;
    const std::vector<JournalEntry>& entries = handoff_->entries();
    // Walked backwards to put the newest first: entries stored as A, B, C give the rows C, B, A.
    for (auto entry = entries.rbegin(); entry != entries.rend(); ++entry) {
        rows.append(
            QVariantMap{{QStringLiteral("title"), StudioPageRules::handoffTitle(*entry)},
                        {QStringLiteral("destination"), entry->operation.destination.path()},
                        {QStringLiteral("error"), entry->error ? kivoMessageVietnamese(*entry->error) : QString()}});
    }
    return rows;
}

QVariantList StudioPageState::exportGrantRows() const {
    QVariantList rows;
    if (!model_) return rows;
    for (const FolderGrant& grant : model_->studio().exportGrants) rows.append(ViewRows::grant(grant));
    return rows;
}

// Rules.

void StudioPageState::saveRule() {
    if (!model_ || !fields_.projectID) return;
    const std::optional<QString> extension = StudioPageRules::ruleExtension(fields_.ruleExtension);
    if (!extension) {
        // Leaves before the save and keeps the typed text, so the user can correct it.
        model_->setError(badExtension);
        return;
    }
    model_->saveStudio(
        StudioPageRules::withRule(model_->studio(), *fields_.projectID, *extension, fields_.ruleCategory));
}

void StudioPageState::removeRule(const QString& extension) {
    if (!model_ || !fields_.projectID) return;
    model_->saveStudio(StudioPageRules::withoutRule(model_->studio(), *fields_.projectID, extension));
}

void StudioPageState::setImageLimit(const QString& limit, double value) {
    const std::optional<StudioPageRules::ImageLimit> named = imageLimitNamed(limit);
    // NaN has to be turned away here: it compares false with both bounds, so the clamp would pass
    // it on to the integer conversion. Infinities may pass, as they clamp to an end of the range.
    if (!model_ || !named || std::isnan(value)) return;
    // Clamped first: the conversion is undefined outside the 64-bit range.
    const auto range = StudioPageRules::imageLimitRange(*named);
    // If the range were 1 to 100, 2.5 would round to 3, and 250.4 would round to 250 and then be
    // clamped to 100.
    const auto whole = std::int64_t(std::clamp(std::round(value), double(range.lowest), double(range.highest)));
    model_->saveStudio(StudioPageRules::withImageLimit(model_->studio(), *named, whole));
}

QVariantList StudioPageState::ruleRowList() const {
    QVariantList rows;
    if (!model_) return rows;
    for (const auto& [extension, category] : StudioPageRules::ruleRows(model_->studio(), fields_.projectID)) {
        // The bare extension travels beside the display text because removeRule looks the rule up
        // by it.
        rows.append(QVariantMap{{QStringLiteral("extension"), extension},
                                {QStringLiteral("text"), StudioPageRules::ruleText(extension, category)}});
    }
    return rows;
}

int StudioPageState::minimumWidth() const {
    // Zero stands for no model. The stored number is narrowed to the int the property exposes,
    // here and in the two getters below.
    return model_ ? int(model_->studio().imageRequirements.minimumWidth) : 0;
}
int StudioPageState::minimumHeight() const {
    return model_ ? int(model_->studio().imageRequirements.minimumHeight) : 0;
}
int StudioPageState::maximumMegabytes() const {
    return model_ ? int(model_->studio().imageRequirements.maximumMegabytes) : 0;
}

} // namespace kivo
