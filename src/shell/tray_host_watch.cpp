/*
 * Merges two sources into one answer: the owner of the XEmbed selection, reported by an
 * X11SelectionWatch, and a property of the StatusNotifierItem watcher, read over D-Bus. A
 * registered service or a host signal only prompts a fresh read of that property, whose reply ends
 * in setStatusNotifierHost. Both paths meet in announce, which compares the presence before and
 * after the change to decide what to emit.
 */
#include "shell/tray_host_watch.h"

#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>

namespace kivo {

namespace {

const QString watcherService = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString watcherPath = QStringLiteral("/StatusNotifierWatcher");

} // namespace

TrayHostWatch::TrayHostWatch(const QDBusConnection& bus, QObject* parent)
    : QObject(parent), bus_(bus), xembed_("_NET_SYSTEM_TRAY_S"),
      services_(watcherService, bus,
                QDBusServiceWatcher::WatchForRegistration | QDBusServiceWatcher::WatchForUnregistration) {
    // By now owned() already gives the new value, so the earlier presence is rebuilt from the
    // opposite of `owned`. Without a notifier host, owned = true gives wasPresent = false, and
    // presentChanged(true) follows.
    connect(&xembed_, &X11SelectionWatch::ownedChanged, this,
            [this](bool owned) { announce(owned, statusNotifierHost_ || !owned); });
    connect(&services_, &QDBusServiceWatcher::serviceRegistered, this, &TrayHostWatch::askStatusNotifierWatcher);
    connect(&services_, &QDBusServiceWatcher::serviceUnregistered, this, [this] {
        // Counting up without asking makes an answer still on its way stale, so it cannot bring
        // the host back after its watcher left.
        ++asked_;
        setStatusNotifierHost(false);
    });
    // A watcher may run before its host (a session's watcher starts before the panel that shows
    // the items); each host that comes or goes is announced.
    for (const char* signal : {"StatusNotifierHostRegistered", "StatusNotifierHostUnregistered"}) {
        bus_.connect(watcherService, watcherPath, watcherService, QString::fromLatin1(signal), this,
                     SLOT(askStatusNotifierWatcher()));
    }
    askStatusNotifierWatcher();
}

void TrayHostWatch::askStatusNotifierWatcher() {
    QDBusMessage get = QDBusMessage::createMethodCall(
        watcherService, watcherPath, QStringLiteral("org.freedesktop.DBus.Properties"), QStringLiteral("Get"));
    get << watcherService << QStringLiteral("IsStatusNotifierHostRegistered");
    const quint64 question = ++asked_;
    auto* call = new QDBusPendingCallWatcher(bus_.asyncCall(get), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, question](QDBusPendingCallWatcher* answered) {
        answered->deleteLater();
        // With questions 4 and 5 both open, the answer to 4 finds asked_ at 5 and is dropped.
        if (question != asked_) {
            return;
        }
        const QDBusPendingReply<QDBusVariant> reply = *answered;
        // No watcher, no bus: no host.
        setStatusNotifierHost(!reply.isError() && reply.value().variant().toBool());
    });
}

void TrayHostWatch::setStatusNotifierHost(bool registered) {
    if (registered != statusNotifierHost_) {
        // present() reads statusNotifierHost_, so it has to be taken before the assignment.
        const bool wasPresent = present();
        statusNotifierHost_ = registered;
        announce(registered, wasPresent);
    }
}

void TrayHostWatch::announce(bool came, bool wasPresent) {
    if (came) {
        Q_EMIT trayAppeared();
    }
    if (present() != wasPresent) {
        Q_EMIT presentChanged(present());
    }
}

} // namespace kivo

#include "moc_tray_host_watch.cpp"
