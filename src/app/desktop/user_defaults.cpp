/*
 * Reads and writes the preferences straight through the owned QSettings, keeping no copy of its
 * own, so a getter answers with what the store holds at that moment. Property setters store the
 * value before they emit, so a slot that reads the preference back gets the new one. They emit on
 * every call, even when the value is the same as before.
 */
#include "app/desktop/user_defaults.h"

#include "app/desktop/companion_panel_geometry.h"

namespace kivo {

UserDefaults::UserDefaults(std::unique_ptr<QSettings> settings, QObject* parent)
    : QObject(parent), settings_(std::move(settings)) {}

// Checks for the key first, so the fallback applies only when nothing is stored: a stored false
// stays false even where the default is true.
bool UserDefaults::flag(const QString& key, bool absent) const {
    return settings_->contains(key) ? settings_->value(key).toBool() : absent;
}

QString UserDefaults::companionType() const {
    return settings_->value(companionTypeKey, QStringLiteral("classic_kivo")).toString();
}

void UserDefaults::setCompanionType(const QString& id) {
    settings_->setValue(companionTypeKey, id);
    Q_EMIT companionTypeChanged();
}

bool UserDefaults::hideDockWhenClosed() const {
    return flag(hideDockKey, true);
}

void UserDefaults::setHideDockWhenClosed(bool on) {
    settings_->setValue(hideDockKey, on);
    Q_EMIT hideDockWhenClosedChanged();
}

bool UserDefaults::desktopCompanionEnabled() const {
    return flag(desktopCompanionEnabledKey, true);
}

void UserDefaults::setDesktopCompanionEnabled(bool on) {
    settings_->setValue(desktopCompanionEnabledKey, on);
    Q_EMIT desktopCompanionEnabledChanged();
}

bool UserDefaults::use3DMascot() const {
    return flag(use3DMascotKey, true);
}

void UserDefaults::setUse3DMascot(bool on) {
    settings_->setValue(use3DMascotKey, on);
    Q_EMIT use3DMascotChanged();
}

QString UserDefaults::mascotShading() const {
    return settings_->value(mascotShadingKey, QStringLiteral("smooth")).toString();
}

void UserDefaults::setMascotShading(const QString& shading) {
    settings_->setValue(mascotShadingKey, shading);
    Q_EMIT mascotShadingChanged();
}

QString UserDefaults::mascotCustomColor() const {
    return settings_->value(mascotCustomColorKey, QString()).toString();
}

void UserDefaults::setMascotCustomColor(const QString& color) {
    settings_->setValue(mascotCustomColorKey, color);
    Q_EMIT mascotCustomColorChanged();
}

// The stored marker makes later calls return early, so a position dragged to after the first call
// is kept.
void UserDefaults::moveDesktopCompanionToCornerOnce() {
    if (flag(desktopCompanionCornerKey, false)) {
        return;
    }
    settings_->setValue(desktopCompanionCornerKey, true);
    forgetDesktopCompanionOrigin();
}

std::optional<QPoint> UserDefaults::desktopCompanionOrigin() const {
    // A missing key arrives as an invalid QVariant rather than as 0, so an absent coordinate can
    // be told from a stored zero.
    return companionOriginFrom(settings_->value(desktopCompanionXKey), settings_->value(desktopCompanionYKey));
}

void UserDefaults::setDesktopCompanionOrigin(QPoint origin) {
    settings_->setValue(desktopCompanionXKey, origin.x());
    settings_->setValue(desktopCompanionYKey, origin.y());
}

void UserDefaults::forgetDesktopCompanionOrigin() {
    settings_->remove(desktopCompanionXKey);
    settings_->remove(desktopCompanionYKey);
}

} // namespace kivo

#include "moc_user_defaults.cpp"
