#pragma once

#include <QByteArray>
#include <QObject>
#include <QString>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// The sample pictures, for the preview scenes that show a sticker or a cover holding one.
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
};

} // namespace kivo
