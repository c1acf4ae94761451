#pragma once

#include "app/desktop/companion_drag.h"
#include "app/desktop/companion_panel_geometry.h"
#include "app/desktop/notifications.h"
#include "app/desktop/user_defaults.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <functional>
#include <optional>

class QScreen;

namespace kivo {

// The floating desktop mascot: a small window above the others, kept out of the taskbar, that keeps
// the application one click away while its main window is closed. The controller owns whether it is
// shown (a user default) and brings the main window back.
class DesktopCompanionController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setEnabled NOTIFY isEnabledChanged)
    // The mascot's looks: grown under the pointer, shrunk while pressed, risen for a hop.
    Q_PROPERTY(bool isHovering READ isHovering WRITE setHovering NOTIFY isHoveringChanged)
    Q_PROPERTY(bool isPressed READ isPressed NOTIFY isPressedChanged)
    Q_PROPERTY(bool isBouncing READ isBouncing NOTIFY isBouncingChanged)
    // Where the mascot stands on the screen while it shows (an empty rectangle while it does not), as
    // it rests: told once a drag ends, not at every step of it.
    Q_PROPERTY(QRect area READ area NOTIFY areaChanged)

public:
    // Makes the mascot's window; the application gives it once its interface is loaded.
    using PanelFactory = std::function<QWindow*()>;

    // Its notices (the main window must come up, the mascot was clicked) go to `notifications`.
    DesktopCompanionController(UserDefaults& defaults, Notifications& notifications, QObject* parent = nullptr);

    void setPanelFactory(PanelFactory factory) { panelFactory_ = std::move(factory); }
    // At start: moves the mascot back to its corner once, then shows it when it is enabled.
    void setup();

    bool isEnabled() const { return defaults_.desktopCompanionEnabled(); }
    void setEnabled(bool on);
    Q_INVOKABLE void toggle() { setEnabled(!isEnabled()); }
    // Whether the mascot is on the screen now.
    bool isShowing() const { return panel_ && panel_->isVisible(); }

    // Brings the main window (objectName "details", else the first ordinary window) up, restored and
    // focused, then posts kivoOpenMainWindow.
    Q_INVOKABLE void openKivoWindow();

    bool isHovering() const { return hovering_; }
    void setHovering(bool on);
    bool isPressed() const { return pressed_; }
    bool isBouncing() const { return bouncing_; }

    // The panel's origin on its screen: the work area's corner, and any point kept reachable and clear
    // of the desktop's panels for a panel `width` points wide.
    QPoint defaultOrigin() const;
    QPoint clampOrigin(QPoint point, int width) const;
    // Remembers where the user left the mascot.
    void savePosition(QPoint point);
    // Forgets that place and, when the mascot exists, moves it back to the corner.
    Q_INVOKABLE void resetPosition();
    // The hop, also announced as kivoCompanionPoke.
    Q_INVOKABLE void poke();
    Q_INVOKABLE void handleClick();

    // The pointer on the panel, in absolute screen positions.
    Q_INVOKABLE void pointerPressed(QPointF pointer);
    Q_INVOKABLE void pointerMoved(QPointF pointer);
    Q_INVOKABLE void pointerReleased();
    // A right click on the mascot: the application shows its menu there.
    Q_INVOKABLE void requestMenu(QPointF pointer) { Q_EMIT menuRequested(pointer.toPoint()); }

    QWindow* panel() const { return panel_; }
    QRect area() const { return area_; }
    // How far a window at `window` keeps its controls from its right edge so that the mascot at
    // `mascot` covers none of them (companionRightKeepOut).
    Q_INVOKABLE int rightKeepOut(const QRect& window, const QRect& mascot) const {
        return companionRightKeepOut(window, mascot);
    }

Q_SIGNALS:
    void isEnabledChanged();
    void isShowingChanged();
    void isHoveringChanged();
    void isPressedChanged();
    void isBouncingChanged();
    void menuRequested(QPoint pointer);
    void areaChanged();

private:
    void showPanel();
    void hidePanel();
    void setPressed(bool on);
    void setBouncing(bool on);
    std::optional<CompanionScreen> screenAreas() const;
    void followWorkArea(QScreen* screen);
    // Takes the mascot's place as it now rests.
    void noteArea();

    UserDefaults& defaults_;
    Notifications& notifications_;
    PanelFactory panelFactory_;
    QPointer<QWindow> panel_;
    CompanionDrag drag_;
    bool hovering_ = false;
    bool pressed_ = false;
    bool bouncing_ = false;
    QRect area_;
};

} // namespace kivo
