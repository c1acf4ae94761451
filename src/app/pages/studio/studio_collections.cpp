/*
 * Turns the tool's edits into changed copies of the studio document and shows its collections,
 * with the chosen one's files, as two row lists. An edit takes the current document, has
 * StudioPageRules build the next one and hands that to save; it does not touch the lists, which
 * list() refills on documentChanged. The chosen id and the typed name live in the shared fields.
 */
#include "app/pages/studio/studio_collections.h"

#include "app/pages/studio/studio_files.h"
#include "app/pages/studio/studio_page_rules.h"
#include "app/view_model/view_rows.h"

namespace kivo {

StudioCollections::StudioCollections(StudioFields& fields, const StudioDocument& document, StudioFiles& files)
    : StudioPart(fields), document_(document), files_(files), collections_({"id", "name"}),
      links_(ViewRows::fileRecordRoles + QByteArrayList{"focused"}) {
    // The one place that runs list(): between these signals both models keep their rows.
    connect(this, &StudioPart::documentChanged, this, &StudioCollections::list);
}

void StudioCollections::list() {
    QList<QVariantMap> collections;
    QList<QVariantMap> links;
    // Without a view model both lists stay empty, so the updates below clear the rows.
    if (document_.present()) {
        for (const ReferenceCollection& collection : document_.state().collections) {
            collections.append(QVariantMap{{QStringLiteral("id"), uuidText(collection.id)},
                                           {QStringLiteral("name"), collection.name}});
        }
        // The chosen id may name no collection, which leaves the links empty.
        if (const ReferenceCollection* chosen = StudioPageRules::collection(document_.state(), fields_->collectionID)) {
            for (const FileRecord& file : chosen->files) {
                QVariantMap row = ViewRows::fileRecord(file);
                row.insert(QStringLiteral("focused"), fields_->previewID == file.id());
                links.append(row);
            }
        }
    }
    collections_.update(collections);
    links_.update(links);
}

void StudioCollections::createCollection() {
    if (!document_.present()) return;
    const std::optional<QString> name = StudioPageRules::trimmedName(fields_->collectionName);
    if (!name) return;
    // Made here because the same id is needed twice, for the new collection and then to choose it.
    const Uuid id = newUuid();
    document_.save(StudioPageRules::withCollection(document_.state(), id, *name));
    // Chosen whatever the save comes to: a refused one simply shows no collection.
    setCollectionIDText(uuidText(id));
    setCollectionName(QString());
}

void StudioCollections::addLinks() {
    const auto& collectionID = fields_->collectionID;
    if (!document_.present() || !collectionID || fields_.selection().empty()) return;
    // An empty result means there is nothing to save, so the document is left alone.
    if (auto changed = StudioPageRules::withLinks(document_.state(), *collectionID, fields_.selection())) {
        document_.save(std::move(*changed));
    }
}

void StudioCollections::removeLink(const QString& fileID) {
    const auto& collectionID = fields_->collectionID;
    if (!document_.present() || !collectionID) return;
    if (auto changed = StudioPageRules::withoutLink(document_.state(), *collectionID, fileID)) {
        document_.save(std::move(*changed));
    }
}

void StudioCollections::removeCollection() {
    const auto& collectionID = fields_->collectionID;
    if (!document_.present() || !collectionID) return;
    document_.save(StudioPageRules::withoutCollection(document_.state(), *collectionID));
    // Cleared only after the removal has read the id: collectionID refers to the field, not to a
    // copy.
    setCollectionIDText(QString());
}

void StudioCollections::openLink(const QString& fileID) {
    files_.openFile(fileID);
}

QString StudioCollections::collectionIDText() const {
    const auto& id = fields_->collectionID;
    return id ? uuidText(*id) : QString();
}
void StudioCollections::setCollectionIDText(const QString& id) {
    fields_.update([&](auto& f) { f.collectionID = parseUuid(id); });
}
const QString& StudioCollections::collectionName() const {
    return fields_->collectionName;
}
void StudioCollections::setCollectionName(const QString& text) {
    fields_.update([&](auto& f) { f.collectionName = text; });
}
bool StudioCollections::collectionNameReady() const {
    return StudioPageRules::trimmedName(fields_->collectionName).has_value();
}
bool StudioCollections::hasCollection() const {
    // Looks the id up in the document, whereas collectionIDText still gives the text of an id
    // whose collection is gone.
    return document_.present() && StudioPageRules::collection(document_.state(), fields_->collectionID);
}

} // namespace kivo

#include "moc_studio_collections.cpp"
