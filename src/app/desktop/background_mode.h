#pragma once

#include "platform/login_item/login_item.h"

#include <QObject>
#include <QString>

#include <memory>
#include <optional>

namespace kivo {

class UserDefaults;

// The background-mode preferences: leaving the taskbar while no window is showing, and launching at
// login. The first is only kept: on Linux the taskbar lists windows, not applications, so the program
// has no presence of its own there to switch.
class BackgroundMode : public QObject {
    Q_OBJECT
    // Leave the taskbar while no window is showing; the same stored value as UserDefaults'.
    Q_PROPERTY(
        bool hideDockWhenClosed READ hideDockWhenClosed WRITE setHideDockWhenClosed NOTIFY hideDockWhenClosedChanged)
    // Read back from the login item, never stored by the program.
    Q_PROPERTY(bool isLaunchAtLoginEnabled READ isLaunchAtLoginEnabled NOTIFY isLaunchAtLoginEnabledChanged)
    // Why the last change the switch asked for could not be made, in Vietnamese, for the switch to
    // say when it turns back; empty once a change succeeds.
    Q_PROPERTY(QString launchAtLoginError READ launchAtLoginError NOTIFY launchAtLoginErrorChanged)

public:
    // The one line written to standard output when the login item cannot be changed, before the
    // error's description.
    // Untranslated: standard output is no place a user reads.
    static inline const QString loginItemFailurePrefix = QStringLiteral("Failed to update XDG autostart: ");

    // Reads the login item's state now.
    BackgroundMode(UserDefaults& defaults, std::unique_ptr<LoginItem> loginItem, QObject* parent = nullptr);

    bool hideDockWhenClosed() const;
    // Stores the preference.
    void setHideDockWhenClosed(bool on);
    bool isLaunchAtLoginEnabled() const { return launchAtLogin_; }
    const QString& launchAtLoginError() const { return launchAtLoginError_; }

    // Registers or removes the login item when it is not already as wanted, then reads its state back
    // and announces it, also when nothing changed or the change failed.
    Q_INVOKABLE void setLaunchAtLogin(bool on);
    // What the switch says when turning the login item on (or off) failed with `description`.
    static QString loginItemFailureText(bool on, const QString& description);

    // At start: a login item that is on but was written by an older version (one that opened the
    // main window at login) or for another copy of the program is written again as this program
    // writes it, for itself.
    void setup();

Q_SIGNALS:
    void hideDockWhenClosedChanged();
    void isLaunchAtLoginEnabledChanged();
    void launchAtLoginErrorChanged();

private:
    // Runs a change of the login item; a failure is the one line of log. The failure's description,
    // or none.
    template <typename Change>
    std::optional<QString> changeLoginItem(Change change);

    UserDefaults& defaults_;
    std::unique_ptr<LoginItem> loginItem_;
    bool launchAtLogin_ = false;
    QString launchAtLoginError_;
};

} // namespace kivo
