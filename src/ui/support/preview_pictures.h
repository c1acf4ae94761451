#pragma once

#include <QByteArray>
#include <QObject>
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
};

} // namespace kivo
