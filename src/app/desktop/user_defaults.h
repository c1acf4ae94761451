#pragma once

#include <QObject>
#include <QPoint>
#include <QSettings>
#include <QString>

#include <memory>
#include <optional>

namespace kivo {

// The user's small preferences that live outside the engine's documents, in a QSettings file under
// the keys below. An absent key reads as its default. Every write through this object is announced,
// so views bound to a preference follow a change made anywhere else in the program at once.
class UserDefaults : public QObject {
    Q_OBJECT
    // The chosen companion's id.
    Q_PROPERTY(QString companionType READ companionType WRITE setCompanionType NOTIFY companionTypeChanged)
    // Leave the taskbar while no window is showing.
    Q_PROPERTY(
        bool hideDockWhenClosed READ hideDockWhenClosed WRITE setHideDockWhenClosed NOTIFY hideDockWhenClosedChanged)
    // Show the mascot on the desktop.
    Q_PROPERTY(bool desktopCompanionEnabled READ desktopCompanionEnabled WRITE setDesktopCompanionEnabled NOTIFY
                   desktopCompanionEnabledChanged)
    // Let mascots take their animated 3D look.
    Q_PROPERTY(bool use3DMascot READ use3DMascot WRITE setUse3DMascot NOTIFY use3DMascotChanged)
    // The 3D look's shading, as the raw value of a shading.
    Q_PROPERTY(QString mascotShading READ mascotShading WRITE setMascotShading NOTIFY mascotShadingChanged)
    // The user's own colour for the mascot as colour text; empty for the companion's own colour.
    Q_PROPERTY(
        QString mascotCustomColor READ mascotCustomColor WRITE setMascotCustomColor NOTIFY mascotCustomColorChanged)

public:
    static inline const QString companionTypeKey = QStringLiteral("kivo_companion_type");
    static inline const QString hideDockKey = QStringLiteral("kivo_hide_dock_when_closed");
    static inline const QString use3DMascotKey = QStringLiteral("kivo_use_3d_mascot");
    static inline const QString desktopCompanionEnabledKey = QStringLiteral("kivo_desktop_companion_enabled");
    static inline const QString mascotShadingKey = QStringLiteral("kivo_mascot_shading");
    static inline const QString mascotCustomColorKey = QStringLiteral("kivo_mascot_custom_color");
    static inline const QString desktopCompanionCornerKey = QStringLiteral("kivo_desktop_companion_corner_v2");
    static inline const QString desktopCompanionXKey = QStringLiteral("kivo_desktop_companion_custom_x");
    static inline const QString desktopCompanionYKey = QStringLiteral("kivo_desktop_companion_custom_y");

    // The program's own store is QSettings' default, in the user's configuration folder and named
    // after the application; tests give a file of their own.
    explicit UserDefaults(std::unique_ptr<QSettings> settings, QObject* parent = nullptr);

    QString companionType() const;
    void setCompanionType(const QString& id);
    bool hideDockWhenClosed() const;
    void setHideDockWhenClosed(bool on);
    bool desktopCompanionEnabled() const;
    void setDesktopCompanionEnabled(bool on);
    bool use3DMascot() const;
    void setUse3DMascot(bool on);
    QString mascotShading() const;
    void setMascotShading(const QString& shading);
    QString mascotCustomColor() const;
    void setMascotCustomColor(const QString& color);
    // Once per store: the desktop mascot goes back to its corner, forgetting a place it was dragged to
    // before the corner became its home.
    void moveDesktopCompanionToCornerOnce();
    // Where the user dragged the desktop mascot; none when either value is missing or unusable.
    std::optional<QPoint> desktopCompanionOrigin() const;
    void setDesktopCompanionOrigin(QPoint origin);
    void forgetDesktopCompanionOrigin();

Q_SIGNALS:
    void companionTypeChanged();
    void hideDockWhenClosedChanged();
    void desktopCompanionEnabledChanged();
    void use3DMascotChanged();
    void mascotShadingChanged();
    void mascotCustomColorChanged();

private:
    bool flag(const QString& key, bool absent) const;

    std::unique_ptr<QSettings> settings_;
};

} // namespace kivo
