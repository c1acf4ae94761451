#pragma once

#include <QAbstractNativeEventFilter>
#include <QObject>

#include <cstdint>
#include <vector>

struct xcb_connection_t;

namespace kivo {

// Whether a compositing manager runs on the X11 display: someone owns the _NET_WM_CM_S<screen>
// selection of one of its screens. Without one the X server shows a translucent window's pixels as
// they are, a transparent one black. The owner is watched through XFixes, so a compositor that starts
// or quits while the program runs is noticed; without XFixes the answer is the one read at start.
// Off X11 (the offscreen platform of the tests, Wayland) there is nothing to watch: `onX11()` is
// false and compositing() true, as the platform blends translucent windows itself.
class CompositorWatch : public QObject, private QAbstractNativeEventFilter {
    Q_OBJECT

public:
    explicit CompositorWatch(QObject* parent = nullptr);
    ~CompositorWatch() override;

    bool onX11() const { return connection_ != nullptr; }
    bool compositing() const { return compositing_; }
    // Asks the server again; for a server without XFixes, whose changes are not announced.
    void recheck();

Q_SIGNALS:
    void compositingChanged(bool compositing);

private:
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;
    bool anySelectionOwned() const;

    xcb_connection_t* connection_ = nullptr;
    std::vector<uint32_t> selections_; // one _NET_WM_CM_S<n> atom per screen
    int selectionNotify_ = -1;         // XFixes' selection-notify event code; -1 without XFixes
    bool compositing_ = true;
};

} // namespace kivo
