#include "app/desktop/background_mode.h"

#include "app/desktop/user_defaults.h"
#include "core/base/errors.h"
#include "core/translation/translation.h"

#include <cstdio>

namespace kivo {

BackgroundMode::BackgroundMode(UserDefaults& defaults, std::unique_ptr<LoginItem> loginItem, QObject* parent)
    : QObject(parent), defaults_(defaults), loginItem_(std::move(loginItem)), launchAtLogin_(loginItem_->enabled()) {
    // The settings page, the companion page and the mascot's menu may write the preference through
    // either object.
    connect(&defaults_, &UserDefaults::hideDockWhenClosedChanged, this, &BackgroundMode::hideDockWhenClosedChanged);
}

bool BackgroundMode::hideDockWhenClosed() const {
    return defaults_.hideDockWhenClosed();
}

void BackgroundMode::setHideDockWhenClosed(bool on) {
    defaults_.setHideDockWhenClosed(on);
}

template <typename Change>
std::optional<QString> BackgroundMode::changeLoginItem(Change change) {
    try {
        change();
        return std::nullopt;
    } catch (const std::exception& error) {
        // The program's one line of log; nothing is retried.
        const QString text = errorText(error);
        std::fputs((loginItemFailurePrefix + text + u'\n').toUtf8().constData(), stdout);
        std::fflush(stdout);
        return text;
    }
}

void BackgroundMode::setup() {
    changeLoginItem([this] {
        if (loginItem_->enabled() && !loginItem_->current()) {
            loginItem_->registerItem();
        }
    });
}

void BackgroundMode::setLaunchAtLogin(bool on) {
    const std::optional<QString> failure = changeLoginItem([this, on] {
        const bool current = loginItem_->enabled();
        if (on && !current) {
            loginItem_->registerItem();
        } else if (!on && current) {
            loginItem_->unregisterItem();
        }
    });
    launchAtLogin_ = loginItem_->enabled();
    // Announced even when unchanged, so that a switch the user flipped falls back to the real state.
    Q_EMIT isLaunchAtLoginEnabledChanged();
    // The switch turning back alone would say nothing of why.
    const QString error = failure ? loginItemFailureText(on, *failure) : QString();
    if (error != launchAtLoginError_) {
        launchAtLoginError_ = error;
        Q_EMIT launchAtLoginErrorChanged();
    }
}

QString BackgroundMode::loginItemFailureText(bool on, const QString& description) {
    return (on ? QStringLiteral("Không bật được khởi động cùng máy tính: %1")
               : QStringLiteral("Không tắt được khởi động cùng máy tính: %1"))
        .arg(kivoMessageVietnamese(description));
}

} // namespace kivo

#include "moc_background_mode.cpp"
