/*
 * Asks the settings portal over D-Bus, and KDE's own configuration file, whether the user wants
 * fewer animations or stronger contrast. The constructor stores both answers straight in the
 * fields, so no change signal is raised for them; after that only the setters change them.
 */
#include "ui/support/platform_settings.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QSettings>
#include <QStandardPaths>
#include <QStyleHints>

#include <optional>

namespace kivo {
namespace {

// A portal that is slow to answer must not hold up the first window.
constexpr int kPortalTimeoutMs = 400;

// No session bus, an error reply, a timeout and an empty reply all give nullopt, which keeps "no
// answer" apart from an answer of false. The timeout holds for each key, so the three reads below
// can block for up to 3 × 400 = 1200 ms.
std::optional<QVariant> portalSetting(const QString& group, const QString& key) {
    auto bus = QDBusConnection::sessionBus();
    if (!bus.isConnected()) {
        return std::nullopt;
    }
    auto call = QDBusMessage::createMethodCall("org.freedesktop.portal.Desktop", "/org/freedesktop/portal/desktop",
                                               "org.freedesktop.portal.Settings", "Read");
    call << group << key;
    const QDBusMessage reply = bus.call(call, QDBus::Block, kPortalTimeoutMs);
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty()) {
        return std::nullopt;
    }
    // Read answers a variant that older portals wrap in a second variant.
    QVariant value = reply.arguments().first();
    while (value.userType() == qMetaTypeId<QDBusVariant>()) {
        value = value.value<QDBusVariant>().variant();
    }
    return value;
}

bool kdeAnimationsOff() {
    const QString path = QStandardPaths::locate(QStandardPaths::GenericConfigLocation, "kdeglobals");
    if (path.isEmpty()) {
        return false;
    }
    const QSettings kde(path, QSettings::IniFormat);
    bool ok = false;
    const double factor = kde.value("KDE/AnimationDurationFactor").toDouble(&ok);
    // A missing key also converts to 0, and only `ok` tells it from a stored 0, which asks for no
    // animations.
    return ok && factor == 0.0;
}

} // namespace

PlatformSettings::PlatformSettings(QObject* parent) : QObject(parent) {
    const auto desktop = readDesktopAccessibility();
    reduceMotion_ = desktop.reduceMotion;
    increaseContrast_ = desktop.increaseContrast;
}

void PlatformSettings::setReduceMotion(bool on) {
    // Writing the value already held raises no signal, so bindings are not run again for nothing.
    if (reduceMotion_ != on) {
        reduceMotion_ = on;
        Q_EMIT reduceMotionChanged();
    }
}

void PlatformSettings::setIncreaseContrast(bool on) {
    if (increaseContrast_ != on) {
        increaseContrast_ = on;
        Q_EMIT increaseContrastChanged();
    }
}

int PlatformSettings::doubleClickInterval() {
    return QGuiApplication::styleHints()->mouseDoubleClickInterval();
}

DesktopAccessibility readDesktopAccessibility() {
    DesktopAccessibility result;
    if (const auto animations = portalSetting("org.gnome.desktop.interface", "enable-animations")) {
        result.reduceMotion = !animations->toBool();
    }
    // KDE's answer can add the wish but not take back one the portal gave.
    result.reduceMotion = result.reduceMotion || kdeAnimationsOff();
    if (const auto highContrast = portalSetting("org.gnome.desktop.a11y.interface", "high-contrast")) {
        result.increaseContrast = highContrast->toBool();
    }
    if (const auto contrast = portalSetting("org.freedesktop.appearance", "contrast")) {
        // Only 1 counts here; with any other number the high-contrast switch alone decides.
        result.increaseContrast = result.increaseContrast || contrast->toUInt() == 1;
    }
    return result;
}

} // namespace kivo

#include "moc_platform_settings.cpp"
