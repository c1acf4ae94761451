#pragma once

#include <QAbstractNativeEventFilter>
#include <QByteArray>
#include <QObject>

#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace kivo {

// Whether someone owns the X11 selection `<prefix><screen>` of one of the display's screens: a
// manager that announces itself this way, as a compositing manager does with _NET_WM_CM_S<n> and an
// XEmbed tray with _NET_SYSTEM_TRAY_S<n>. The owner is watched through XFixes, so a manager that
// starts or quits while the program runs is noticed; without XFixes the answer is the one read at
// start. Off X11 (the offscreen platform of the tests, Wayland) there is nothing to watch: `onX11()`
// is false and nobody owns the selection.
class X11SelectionWatch : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit X11SelectionWatch(const QByteArray& prefix, QObject* parent = nullptr);
    ~X11SelectionWatch() override;

    bool onX11() const { return connection_ != nullptr; }
    bool owned() const { return owned_; }
    // Asks the server again; for a server without XFixes, whose changes are not announced.
    void recheck();

Q_SIGNALS:
    void ownedChanged(bool owned);

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool anySelectionOwned() const;

    xcb_connection_t* connection_ = nullptr;
    std::vector<uint32_t> selections_; // one <prefix><n> atom per screen
    int selectionNotify_ = -1;         // XFixes' selection-notify event code; -1 without XFixes
    bool owned_ = false;
};

} // namespace kivo
