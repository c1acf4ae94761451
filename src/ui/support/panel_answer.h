#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// How a modal panel (FolderPanel.qml) tells whoever waits on it that it has been answered, either
// way: the panel is handed one and raises `given` once its result is set and it has closed.
class PanelAnswer : public QObject {
    Q_OBJECT
    QML_ELEMENT

public:
    using QObject::QObject;

Q_SIGNALS:
    void given();
};

} // namespace kivo
