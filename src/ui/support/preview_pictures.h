#pragma once

#include <QByteArray>
#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// Pictures made in code for the preview scenes, as the encoded bytes a sticker or a cover holds:
// the running application never asks for one.
class PreviewPictures : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // A red heart on a transparent 200-pixel square, so that a rim shows it follows the heart.
    Q_INVOKABLE QByteArray heart() const;
    // A 300 × 200 landscape: sky, sun and a green hill.
    Q_INVOKABLE QByteArray landscape() const;
};

} // namespace kivo
