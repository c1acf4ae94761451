#include "app/desktop/desktop_companion_controller.h"

#include "app/desktop/activation_policy.h"
#include "app/desktop/background_mode_manager.h"
#include "app/desktop/bring_forward.h"
#include "app/desktop/notifications.h"

#include <QGuiApplication>

namespace kivo {

DesktopCompanionController::DesktopCompanionController(UserDefaults& defaults, BackgroundModeManager& background,
                                                       QObject* parent)
    : QObject(parent), defaults_(defaults), background_(background) {
    connect(&defaults_, &UserDefaults::desktopCompanionEnabledChanged, this, [this] {
        if (isEnabled()) {
            showPanel();
        } else {
            hidePanel();
        }
        Q_EMIT isEnabledChanged();
    });
}

DesktopCompanionController& DesktopCompanionController::shared() {
    static DesktopCompanionController controller(UserDefaults::standard(), BackgroundModeManager::shared());
    return controller;
}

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
    if (!panel_ && panelFactory_) {
        panel_ = panelFactory_();
    }
    if (panel_ && !panel_->isVisible()) {
        // Shown without taking the focus from whatever the user is doing.
        panel_->setFlag(Qt::WindowDoesNotAcceptFocus);
        panel_->show();
        Q_EMIT isShowingChanged();
    }
}

void DesktopCompanionController::hidePanel() {
    if (panel_ && panel_->isVisible()) {
        panel_->hide();
        Q_EMIT isShowingChanged();
    }
}

void DesktopCompanionController::openKivoWindow() {
    background_.setActivationPolicy(ActivationPolicy::regular);
    // The main window first; another ordinary window only when it is gone.
    QWindow* target = nullptr;
    const auto windows = QGuiApplication::topLevelWindows();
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
    Q_EMIT Notifications::shared().kivoOpenMainWindow();
}

} // namespace kivo
