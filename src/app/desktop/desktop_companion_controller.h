#pragma once

#include "app/desktop/user_defaults.h"

#include <QObject>
#include <QPointer>
#include <QWindow>

#include <functional>

namespace kivo {

class BackgroundModeManager;

// The floating desktop mascot: a small window above the others, kept out of the taskbar, that keeps
// the application one click away while its main window is closed. The controller owns whether it is
// shown (a user default) and brings the main window back.
class DesktopCompanionController : public QObject {
    Q_OBJECT
    Q_PROPERTY(bool isEnabled READ isEnabled WRITE setEnabled NOTIFY isEnabledChanged)

public:
    // Makes the mascot's window; the application gives it once its interface is loaded.
    using PanelFactory = std::function<QWindow*()>;

    DesktopCompanionController(UserDefaults& defaults, BackgroundModeManager& background, QObject* parent = nullptr);

    static DesktopCompanionController& shared();

    void setPanelFactory(PanelFactory factory) { panelFactory_ = std::move(factory); }
    // At start: moves the mascot back to its corner once, then shows it when it is enabled.
    void setup();

    bool isEnabled() const { return defaults_.desktopCompanionEnabled(); }
    void setEnabled(bool on);
    Q_INVOKABLE void toggle() { setEnabled(!isEnabled()); }
    // Forgets where the mascot was dragged to, so that it goes back to its corner.
    Q_INVOKABLE void resetPosition() { defaults_.forgetDesktopCompanionPlace(); }
    // Whether the mascot is on the screen now.
    bool isShowing() const { return panel_ && panel_->isVisible(); }

    // Brings the main window (objectName "details", else the first ordinary window) up, restored and
    // focused, then posts kivoOpenMainWindow.
    Q_INVOKABLE void openKivoWindow();

Q_SIGNALS:
    void isEnabledChanged();
    void isShowingChanged();

private:
    void showPanel();
    void hidePanel();

    UserDefaults& defaults_;
    BackgroundModeManager& background_;
    PanelFactory panelFactory_;
    QPointer<QWindow> panel_;
};

} // namespace kivo
