#include "app/pages/studio/studio_collections.h"

#include "app/pages/studio/studio_page.h"
#include "app/view_model/view_rows.h"

namespace kivo {

StudioCollections::StudioCollections(StudioPage& page)
    : StudioPart(page), collections_({"id", "name"}), links_(ViewRows::fileRecordRoles + QByteArrayList{"focused"}) {
    connect(this, &StudioPart::documentChanged, this, &StudioCollections::list);
}

void StudioCollections::list() {
    const KivoViewModel* model = page_.viewModel();
    QList<QVariantMap> collections;
    QList<QVariantMap> links;
    if (model) {
        for (const ReferenceCollection& collection : model->studio().collections) {
            collections.append(QVariantMap{{QStringLiteral("id"), uuidText(collection.id)},
                                           {QStringLiteral("name"), collection.name}});
        }
        if (const ReferenceCollection* chosen =
                StudioPageRules::collection(model->studio(), page_.fields().collectionID)) {
            for (const FileRecord& file : chosen->files) {
                QVariantMap row = ViewRows::fileRecord(file);
                row.insert(QStringLiteral("focused"), page_.fields().previewID == file.id());
                links.append(row);
            }
        }
    }
    collections_.update(collections);
    links_.update(links);
}

void StudioCollections::createCollection() {
    KivoViewModel* model = page_.viewModel();
    if (!model) return;
    const std::optional<QString> name = StudioPageRules::trimmedName(page_.fields().collectionName);
    if (!name) return;
    const Uuid id = newUuid();
    model->saveStudio(StudioPageRules::withCollection(model->studio(), id, *name));
    // Chosen whatever the save comes to: a refused one simply shows no collection.
    setCollectionIDText(uuidText(id));
    setCollectionName(QString());
}

void StudioCollections::addLinks() {
    KivoViewModel* model = page_.viewModel();
    const auto& collectionID = page_.fields().collectionID;
    if (!model || !collectionID || page_.selection().empty()) return;
    if (auto changed = StudioPageRules::withLinks(model->studio(), *collectionID, page_.selection())) {
        model->saveStudio(std::move(*changed));
    }
}

void StudioCollections::removeLink(const QString& fileID) {
    KivoViewModel* model = page_.viewModel();
    const auto& collectionID = page_.fields().collectionID;
    if (!model || !collectionID) return;
    if (auto changed = StudioPageRules::withoutLink(model->studio(), *collectionID, fileID)) {
        model->saveStudio(std::move(*changed));
    }
}

void StudioCollections::removeCollection() {
    KivoViewModel* model = page_.viewModel();
    const auto& collectionID = page_.fields().collectionID;
    if (!model || !collectionID) return;
    model->saveStudio(StudioPageRules::withoutCollection(model->studio(), *collectionID));
    setCollectionIDText(QString());
}

void StudioCollections::openLink(const QString& fileID) {
    page_.files()->openFile(fileID);
}

QString StudioCollections::collectionIDText() const {
    const auto& id = page_.fields().collectionID;
    return id ? uuidText(*id) : QString();
}
void StudioCollections::setCollectionIDText(const QString& id) {
    page_.update([&](auto& f) { f.collectionID = parseUuid(id); });
}
const QString& StudioCollections::collectionName() const {
    return page_.fields().collectionName;
}
void StudioCollections::setCollectionName(const QString& text) {
    page_.update([&](auto& f) { f.collectionName = text; });
}
bool StudioCollections::collectionNameReady() const {
    return StudioPageRules::trimmedName(page_.fields().collectionName).has_value();
}
bool StudioCollections::hasCollection() const {
    const KivoViewModel* model = page_.viewModel();
    return model && StudioPageRules::collection(model->studio(), page_.fields().collectionID);
}

} // namespace kivo

#include "moc_studio_collections.cpp"
