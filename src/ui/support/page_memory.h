#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QTimer>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// What a page leaves behind when it goes. Left to itself the script engine collects only when short of
// room, so pages switched one after another piled up what their scripts left; and the program keeps
// freed memory for reuse (right for the sorting page, whose classification passes free and take the
// same large amounts again and again), so the pictures a heavy page decoded and the renders and
// listings it made would stay resident long after it. Each page host says when its page goes, and the
// sticker studio's sheet when its studio does. Soon after (once the page's items, deleted after the
// host's word, are gone) the script engine collects what the gone pages' scripts left, however fast the
// pages keep changing, but never more often than once in `collectGapMs`, so switching at machine speed
// does not turn into collecting at machine speed. Once the pages have been still for a moment the free
// memory goes back to the system and the engine's cache of compiled views drops what no view uses any
// more.
class PageMemory : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    static constexpr int settleMs = 50;
    static constexpr int collectGapMs = 500;
    static constexpr int quietMs = 1000;

    explicit PageMemory(QObject* parent = nullptr);

    Q_INVOKABLE void pageGone();

private:
    void collect();
    void release();

    QTimer soon_;
    QTimer quiet_;
    QElapsedTimer lastCollection_;
};

} // namespace kivo
