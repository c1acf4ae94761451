/*
 * Creates the mascot's window at its first showing and keeps its visibility, place and looks in
 * step with the stored preferences and the pointer. Switching it on or off goes through the store,
 * whose change signal then shows or hides the window. Pointer events pass through drag_, which
 * tells a click, answered with a hop and an opened window, from a drop, which saves the new place.
 * The panel factory has to be set before the first showing, since without it there is no window to
 * show.
 */
#include "app/desktop/desktop_companion_controller.h"

#include "app/desktop/bring_forward.h"
#include "app/desktop/companion_panel_geometry.h"
#include "app/desktop/window_facts.h"

#include <QGuiApplication>
#include <QScreen>
#include <QTimer>

namespace kivo {

DesktopCompanionController::DesktopCompanionController(UserDefaults& defaults, Notifications& notifications,
                                                       QObject* parent)
    : QObject(parent), defaults_(defaults), notifications_(notifications) {
    connect(&defaults_, &UserDefaults::desktopCompanionEnabledChanged, this, [this] {
        if (isEnabled()) {
            showPanel();
        } else {
            hidePanel();
        }
        Q_EMIT isEnabledChanged();
    });
}

// The move to the corner comes before showing because showPanel reads the stored origin only when
// it creates the window.
void DesktopCompanionController::setup() {
    defaults_.moveDesktopCompanionToCornerOnce();
    if (isEnabled()) {
        showPanel();
    }
}

void DesktopCompanionController::setEnabled(bool on) {
    // The store announces the change, and the mascot follows it from there, whoever wrote it.
    defaults_.setDesktopCompanionEnabled(on);
}

void DesktopCompanionController::showPanel() {
    // A factory that returns null leaves panel_ empty, so the next showing tries again. The
    // QPointer also clears itself if the window is destroyed, and a later showing then makes a new
    // one.
    if (!panel_ && panelFactory_) {
        panel_ = panelFactory_();
        if (panel_) {
            // Placed once, where it was left or in the corner; showing it again only raises it.
            panel_->setPosition(defaults_.desktopCompanionOrigin().value_or(defaultOrigin()));
            // Screens present now are followed here, and those plugged in later through
            // screenAdded.
            for (QScreen* screen : QGuiApplication::screens()) {
                followWorkArea(screen);
            }
            connect(qGuiApp, &QGuiApplication::screenAdded, this, &DesktopCompanionController::followWorkArea);
        }
    }
    if (panel_ && !panel_->isVisible()) {
        // Shown without taking the focus from whatever the user is doing.
        panel_->setFlag(Qt::WindowDoesNotAcceptFocus);
        panel_->show();
        Q_EMIT isShowingChanged();
    } else if (panel_) {
        panel_->raise();
    }
    noteArea();
}

void DesktopCompanionController::hidePanel() {
    if (panel_ && panel_->isVisible()) {
        panel_->hide();
        Q_EMIT isShowingChanged();
    }
    noteArea();
}

// Hiding is announced as a change to an empty rectangle, and an unchanged rectangle announces
// nothing. Callers show, hide or move the window first, because its state is read here.
void DesktopCompanionController::noteArea() {
    const QRect area = isShowing() ? panel_->geometry() : QRect();
    if (area != area_) {
        area_ = area;
        Q_EMIT areaChanged();
    }
}

void DesktopCompanionController::openKivoWindow() {
    // The main window first; another ordinary window only when it is gone.
    QWindow* target = nullptr;
    const auto windows = QGuiApplication::topLevelWindows();
    // The first pass accepts only the window named "details"; the second takes the first one that
    // can become main. Both skip windows marked as panels.
    for (const bool mainOnly : {true, false}) {
        for (QWindow* window : windows) {
            const WindowFacts facts = windowFacts(*window);
            if (!facts.panel && (mainOnly ? window->objectName() == QLatin1String("details") : facts.canBecomeMain)) {
                target = window;
                break;
            }
        }
        if (target) {
            break;
        }
    }
    if (target) {
        bringForward(*target);
    }
    // Posted even when no window was found, so listeners hear of the request either way.
    Q_EMIT notifications_.kivoOpenMainWindow();
}

void DesktopCompanionController::setHovering(bool on) {
    if (hovering_ != on) {
        hovering_ = on;
        Q_EMIT isHoveringChanged();
    }
}

void DesktopCompanionController::setPressed(bool on) {
    if (pressed_ != on) {
        pressed_ = on;
        Q_EMIT isPressedChanged();
    }
}

void DesktopCompanionController::setBouncing(bool on) {
    if (bouncing_ != on) {
        bouncing_ = on;
        Q_EMIT isBouncingChanged();
    }
}

// Tries the panel's own screen, then the primary one, then the first in the list. With no screen
// at all the result is empty, which makes the default origin (100, 100) and leaves clamped points
// unchanged.
std::optional<CompanionScreen> DesktopCompanionController::screenAreas() const {
    QScreen* screen = panel_ ? panel_->screen() : nullptr;
    if (!screen) {
        screen = QGuiApplication::primaryScreen();
    }
    if (!screen && !QGuiApplication::screens().isEmpty()) {
        screen = QGuiApplication::screens().first();
    }
    if (!screen) {
        return std::nullopt;
    }
    return CompanionScreen{.geometry = screen->geometry(), .workArea = screen->availableGeometry()};
}

void DesktopCompanionController::followWorkArea(QScreen* screen) {
    connect(screen, &QScreen::availableGeometryChanged, this, [this] {
        // A panel that came (at login the desktop's panel often starts after the program) or went:
        // a mascot in its corner moves to the new corner; one the user placed stays where it is.
        if (panel_ && !defaults_.desktopCompanionOrigin()) {
            panel_->setPosition(defaultOrigin());
            noteArea();
        }
    });
}

QPoint DesktopCompanionController::defaultOrigin() const {
    return companionDefaultOrigin(screenAreas());
}

QPoint DesktopCompanionController::clampOrigin(QPoint point, int width) const {
    return clampCompanionOrigin(point, width, screenAreas());
}

void DesktopCompanionController::savePosition(QPoint point) {
    defaults_.setDesktopCompanionOrigin(point);
}

// With the saved origin gone, the mascot counts as standing in its corner again, so later work
// area changes move it.
void DesktopCompanionController::resetPosition() {
    defaults_.forgetDesktopCompanionOrigin();
    if (panel_) {
        panel_->setPosition(defaultOrigin());
        noteArea();
    }
}

void DesktopCompanionController::poke() {
    // A second poke 100 ms after the first is cut short at 140 ms by the first timer; the second
    // timer, at 240 ms, then finds nothing to change.
    setBouncing(true);
    // Every hop schedules its own end; the first to come ends it.
    QTimer::singleShot(140, this, [this] { setBouncing(false); });
    Q_EMIT notifications_.kivoCompanionPoke();
}

void DesktopCompanionController::handleClick() {
    poke();
    openKivoWindow();
}

// The window's position is taken together with the pointer's, as every later move is an offset
// added to it.
void DesktopCompanionController::pointerPressed(QPointF pointer) {
    if (!panel_) {
        return;
    }
    drag_.press(pointer.toPoint(), panel_->position());
    setPressed(true);
}

void DesktopCompanionController::pointerMoved(QPointF pointer) {
    if (!panel_) {
        return;
    }
    const auto origin = drag_.move(pointer.toPoint());
    if (origin) {
        // Passing the threshold turns the press into a drag, so the shrunken look ends here and
        // not at release.
        setPressed(false);
        // Only the result is clamped, never the drag's starting point, so a pointer that overshot
        // an edge and returns finds the window under it at the same spot as before.
        panel_->setPosition(clampOrigin(*origin, panel_->width()));
    }
}

void DesktopCompanionController::pointerReleased() {
    // A click never passed the threshold, so its pressed look is still on and has to be cleared
    // here.
    setPressed(false);
    switch (drag_.release()) {
    case CompanionDrag::Release::click:
        handleClick();
        break;
    case CompanionDrag::Release::drop:
        if (panel_) {
            // Saves the clamped place where the window stands. From then on an origin is stored,
            // and work area changes no longer move the mascot.
            savePosition(panel_->position());
            noteArea();
        }
        break;
    case CompanionDrag::Release::nothing:
        break;
    }
}

} // namespace kivo

#include "moc_desktop_companion_controller.cpp"
