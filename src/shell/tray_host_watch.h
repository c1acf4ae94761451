#pragma once

#include "shell/x11_selection_watch.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>
#include <QObject>

namespace kivo {

// Whether the desktop offers a tray to dock an icon in: a StatusNotifierItem host (the service
// org.kde.StatusNotifierWatcher on the session bus, with a host registered to it) or an XEmbed tray
// (the owner of the _NET_SYSTEM_TRAY_S<screen> selection). Both are followed, so a tray that starts
// after the program (at login the panel and the autostart entries start together) or that goes and
// comes back is noticed. The bus is asked without waiting: what it holds at start is known a moment
// after the watch is made.
class TrayHostWatch : public QObject {
    Q_OBJECT

public:
    explicit TrayHostWatch(const QDBusConnection& bus = QDBusConnection::sessionBus(), QObject* parent = nullptr);

    bool present() const { return statusNotifierHost_ || xembed_.owned(); }

Q_SIGNALS:
    // A tray of either kind came, also while one of the other kind was there.
    void trayAppeared();
    // Whether there is any tray at all changed.
    void presentChanged(bool present);

private Q_SLOTS:
    // Whether the watcher has a host; the answer comes later.
    void askStatusNotifierWatcher();

private:
    void setStatusNotifierHost(bool registered);
    // After one kind of tray came or went: what that changed.
    void announce(bool came, bool wasPresent);

    QDBusConnection bus_;
    X11SelectionWatch xembed_;
    QDBusServiceWatcher services_;
    bool statusNotifierHost_ = false;
    // The newest question asked of the watcher: an older answer that comes later is stale.
    quint64 asked_ = 0;
};

} // namespace kivo
