#pragma once

#include "app/pages/sticker_studio/sticker_value.h"

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// The sample pictures, for the preview scenes that show a sticker or a cover holding one, and the
// stickers those scenes lay out.
class PreviewPictures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QByteArray heart() const;
    Q_INVOKABLE QByteArray landscape() const;
    // A project value named `name`, its folder under "/home/me/Projects", for the scenes that open a
    // sheet on a project.
    Q_INVOKABLE QVariant project(const QString& name) const;
    // A sticker of these fields (those of ViewRows::stickerFromRow), each left out taking its default.
    Q_INVOKABLE kivo::StickerValue sticker(const QVariantMap& fields) const;
};

} // namespace kivo
