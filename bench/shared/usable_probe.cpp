// Loaded into a program by the start-up benchmark (LD_PRELOAD), it writes down when the user could
// first work in it: the first frame a window of the program showed, or, with $KIVO_PROBE_ITEM naming
// an item, the first frame showing that item at rest and taking input (shown, enabled, neither it nor
// an item it lies in faded or scaled, as an entrance animation leaves it until it ends). The moment,
// in nanoseconds on the monotonic clock every process shares, goes once into the file
// $KIVO_PROBE_OUTPUT.

#include "shared/named_item.h"

#include <QCoreApplication>
#include <QEvent>
#include <QQuickItem>
#include <QQuickWindow>
#include <QSet>

#include <fcntl.h>
#include <time.h>
#include <unistd.h>

#include <atomic>

namespace {

using kivo::bench::findNamed;

void tell() {
    static std::atomic_bool told = false;
    if (told.exchange(true)) {
        return;
    }
    timespec now{};
    ::clock_gettime(CLOCK_MONOTONIC, &now);
    const QByteArray line = QByteArray::number(qint64(now.tv_sec) * 1'000'000'000 + now.tv_nsec) + '\n';
    const int fd = ::open(qgetenv("KIVO_PROBE_OUTPUT").constData(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0600);
    if (fd >= 0) {
        [[maybe_unused]] const ssize_t written = ::write(fd, line.constData(), std::size_t(line.size()));
        ::close(fd);
    }
}

bool atRest(const QQuickItem* item) {
    if (!item->isVisible() || !item->isEnabled()) {
        return false;
    }
    for (const QQuickItem* at = item; at; at = at->parentItem()) {
        if (at->opacity() != 1 || at->scale() != 1) {
            return false;
        }
    }
    return true;
}

// Watches each Qt Quick window from the first event it receives, before its first frame.
class Probe final : public QObject {
public:
    explicit Probe(QString item) : item_(std::move(item)) {}

    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* window = qobject_cast<QQuickWindow*>(watched);
        if (window && !watched_.contains(window)) {
            watched_.insert(window);
            // The item is looked for on the thread that owns it: the software renderer, which the
            // program chooses under a virtual display, swaps its frames there.
            connect(
                window, &QQuickWindow::frameSwapped, window,
                [this, window] {
                    if (item_.isEmpty()) {
                        tell();
                    } else if (const QQuickItem* found = findNamed(window->contentItem(), item_);
                               found && atRest(found)) {
                        tell();
                    }
                },
                Qt::DirectConnection);
        }
        return QObject::eventFilter(watched, event);
    }

private:
    QString item_;
    QSet<QObject*> watched_;
};

void start() {
    // Called as the application is made, on its thread; the probe lives as long as the process.
    QCoreApplication::instance()->installEventFilter(new Probe(qEnvironmentVariable("KIVO_PROBE_ITEM")));
}

} // namespace

Q_COREAPP_STARTUP_FUNCTION(start)
