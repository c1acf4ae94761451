#pragma once

#include "app/pages/studio/studio_document.h"
#include "app/pages/studio/studio_part.h"
#include "app/view_model/keyed_list_model.h"

#include <QString>

namespace kivo {

class StudioFiles;

// The references tool: the studio document's reference collections, the chosen one's linked files,
// and the name typed for a new collection. Each edit hands one changed copy of the document back to
// be saved. A linked file opens in the preview as a file of the list does.
class StudioCollections : public StudioPart {
    Q_OBJECT

    // The chosen collection's id (upper-case UUID text, empty for none) and the typed name.
    Q_PROPERTY(QString collectionID READ collectionIDText WRITE setCollectionIDText NOTIFY fieldsChanged)
    Q_PROPERTY(QString collectionName READ collectionName WRITE setCollectionName NOTIFY fieldsChanged)
    Q_PROPERTY(bool collectionNameReady READ collectionNameReady NOTIFY fieldsChanged)
    // The collections as { id, name } in stored order; the chosen one exists; its links as file rows
    // (ViewRows::fileRecord) with `focused`, the previewed file.
    Q_PROPERTY(kivo::KeyedListModel* collections READ collections CONSTANT)
    Q_PROPERTY(bool hasCollection READ hasCollection NOTIFY documentChanged)
    Q_PROPERTY(kivo::KeyedListModel* links READ links CONSTANT)

public:
    StudioCollections(StudioFields& fields, const StudioDocument& document, StudioFiles& files);

    Q_INVOKABLE void createCollection();
    Q_INVOKABLE void addLinks();
    Q_INVOKABLE void removeLink(const QString& fileID);
    Q_INVOKABLE void removeCollection();
    Q_INVOKABLE void openLink(const QString& fileID);

    QString collectionIDText() const;
    void setCollectionIDText(const QString& id);
    const QString& collectionName() const;
    void setCollectionName(const QString& text);
    bool collectionNameReady() const;
    KeyedListModel* collections() { return &collections_; }
    bool hasCollection() const;
    KeyedListModel* links() { return &links_; }

private:
    void list();

    const StudioDocument& document_;
    StudioFiles& files_;
    KeyedListModel collections_;
    KeyedListModel links_;
};

} // namespace kivo
