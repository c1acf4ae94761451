/*
 * Schedules cleanup after pages go, on two single-shot timers: one collects script garbage soon,
 * the other frees caches and memory once no page has gone for a second.
 */
#include "ui/support/page_memory.h"

#include "core/base/allocator.h"
#include "platform/pictures/remembered_pictures.h"

#include <QQmlEngine>

#include <algorithm>

namespace kivo {

PageMemory::PageMemory(QObject* parent) : QObject(parent) {
    soon_.setSingleShot(true);
    connect(&soon_, &QTimer::timeout, this, &PageMemory::collect);
    quiet_.setSingleShot(true);
    quiet_.setInterval(quietMs);
    connect(&quiet_, &QTimer::timeout, this, &PageMemory::release);
}

void PageMemory::pageGone() {
    quiet_.start();
    if (soon_.isActive()) {
        return;
    }
    // Before any collection the gap counts as passed, so the wait is 50 ms; 100 ms after one it is
    // 400.
    const qint64 since = lastCollection_.isValid() ? lastCollection_.elapsed() : qint64(collectGapMs);
    soon_.start(int(std::max<qint64>(settleMs, collectGapMs - since)));
}

void PageMemory::collect() {
    if (QQmlEngine* qml = qmlEngine(this)) {
        qml->collectGarbage();
    }
    lastCollection_.start();
}

void PageMemory::release() {
    // Collecting first drops references that would keep components and pictures in use.
    collect();
    if (QQmlEngine* qml = qmlEngine(this)) {
        qml->trimComponentCache();
    }
    // The pictures the gone pages and sheets drew are held by nothing else once the scripts' garbage
    // is gone.
    RememberedPictures::forgetUnused();
    releaseFreedMemory();
}

} // namespace kivo

#include "moc_page_memory.cpp"
