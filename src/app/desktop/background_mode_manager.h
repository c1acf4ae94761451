#pragma once

#include "app/desktop/activation_policy.h"
#include "platform/login_item/login_item.h"

#include <QObject>
#include <QString>

#include <memory>

class QWindow;

namespace kivo {

class UserDefaults;

// Keeps the program in the background while none of its ordinary windows is showing, and owns the
// launch-at-login state.
//
// On Linux the taskbar lists windows, not applications, so the activation policy changes nothing on
// screen by itself: it is kept as state, announced by its signal, for whatever shows the program's
// presence.
class BackgroundModeManager : public QObject {
    Q_OBJECT
    // Leave the taskbar while no window is showing; the same stored value as UserDefaults'.
    Q_PROPERTY(bool hideDockWhenClosed READ hideDockWhenClosed WRITE setHideDockWhenClosed NOTIFY
                   hideDockWhenClosedChanged)
    // Read back from the login item, never stored by the program.
    Q_PROPERTY(bool isLaunchAtLoginEnabled READ isLaunchAtLoginEnabled NOTIFY isLaunchAtLoginEnabledChanged)

public:
    // The one line written to standard output when the login item cannot be changed, before the
    // error's description.
    static inline const QString loginItemFailurePrefix = QStringLiteral("Failed to update XDG autostart: ");

    // Reads the login item's state now; the activation policy starts regular and is not evaluated.
    BackgroundModeManager(UserDefaults& defaults, std::unique_ptr<LoginItem> loginItem, QObject* parent = nullptr);

    // The process's manager over the standard user defaults and the user's autostart entry, made on
    // first use.
    static BackgroundModeManager& shared();

    bool hideDockWhenClosed() const;
    // Stores the preference; the policy is evaluated again at once.
    void setHideDockWhenClosed(bool on);
    bool isLaunchAtLoginEnabled() const { return launchAtLogin_; }

    ActivationPolicy activationPolicy() const { return policy_; }
    // Changes the policy only when it differs. The popover and the desktop mascot switch to regular
    // themselves before they bring the main window up; the rule runs again at the next window event.
    void setActivationPolicy(ActivationPolicy policy);

    // Watches windows closing, hiding and taking the focus (panels aside) and evaluates the policy
    // once, now. Called once, after the application object exists.
    void setup();
    // Applies activationPolicyFor to the application's top-level windows.
    void updateActivationPolicy();

    // Registers or removes the login item when it is not already as wanted, then reads its state back
    // and announces it, also when nothing changed or the change failed.
    Q_INVOKABLE void setLaunchAtLogin(bool on);

Q_SIGNALS:
    void hideDockWhenClosedChanged();
    void isLaunchAtLoginEnabledChanged();
    void activationPolicyChanged();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void scheduleUpdate(const QWindow& window);

    UserDefaults& defaults_;
    std::unique_ptr<LoginItem> loginItem_;
    bool launchAtLogin_ = false;
    ActivationPolicy policy_ = ActivationPolicy::regular;
};

} // namespace kivo
