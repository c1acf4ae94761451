#include "ui/support/page_memory.h"

#include "core/base/allocator.h"

#include <QQmlEngine>

namespace kivo {

PageMemory::PageMemory(QObject* parent) : QObject(parent) {
    quiet_.setSingleShot(true);
    quiet_.setInterval(quietMs);
    connect(&quiet_, &QTimer::timeout, this, &PageMemory::release);
}

void PageMemory::pageGone() {
    quiet_.start();
}

void PageMemory::release() {
    if (QQmlEngine* qml = qmlEngine(this)) {
        qml->collectGarbage();
        qml->trimComponentCache();
    }
    releaseFreedMemory();
}

} // namespace kivo

#include "moc_page_memory.cpp"
