#pragma once

#include <QObject>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// The two accessibility wishes the interface follows: fewer animations and stronger contrast.
// Read once from the desktop at start; tests and the preview tool set them directly. Beside them, the
// desktop's double-click time, which views that must not let a double click through wait out.
class PlatformSettings : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(Platform)
    QML_SINGLETON
    Q_PROPERTY(bool reduceMotion READ reduceMotion WRITE setReduceMotion NOTIFY reduceMotionChanged)
    Q_PROPERTY(bool increaseContrast READ increaseContrast WRITE setIncreaseContrast NOTIFY increaseContrastChanged)
    // Milliseconds.
    Q_PROPERTY(int doubleClickInterval READ doubleClickInterval CONSTANT)

public:
    explicit PlatformSettings(QObject* parent = nullptr);

    bool reduceMotion() const { return reduceMotion_; }
    void setReduceMotion(bool on);
    bool increaseContrast() const { return increaseContrast_; }
    void setIncreaseContrast(bool on);
    static int doubleClickInterval();

Q_SIGNALS:
    void reduceMotionChanged();
    void increaseContrastChanged();

private:
    bool reduceMotion_ = false;
    bool increaseContrast_ = false;
};

struct DesktopAccessibility {
    bool reduceMotion = false;
    bool increaseContrast = false;
};

// What the desktop says, as far as it can be read without waiting on it: the settings portal
// (GNOME's animation and high-contrast switches, the freedesktop contrast key) and KDE's animation
// speed. Anything unreadable counts as "not asked for".
DesktopAccessibility readDesktopAccessibility();

} // namespace kivo
