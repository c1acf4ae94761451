#pragma once

#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// What a page leaves behind when it goes. The program keeps freed memory for reuse (right for the
// sorting page, whose classification passes free and take the same large amounts again and again),
// so the pictures a heavy page decoded and the renders and listings it made would stay resident long
// after it. Each page host says when it goes; once the pages have been still for a moment (the old
// page's items are deleted after its host, and quick switches come one after another), the script
// engine collects what the gone pages' scripts left (left to itself it collects only when short of
// room, so quick switches piled their garbage up), the free memory goes back to the system and the
// engine's cache of compiled views drops what no view uses any more.
class PageMemory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int quietMs = 1000;

    explicit PageMemory(QObject* parent = nullptr);

    Q_INVOKABLE void pageGone();

private:
    void release();

    QTimer quiet_;
};

} // namespace kivo
