/*
 * Ties a set of desktop objects to a QML engine through a dynamic property, which a lookup reads
 * back, or fills with a set of the engine's own.
 */
#include "ui/support/desktop_objects_qml.h"

#include "app/desktop/desktop_objects.h"
#include "platform/login_item/autostart_entry.h"

#include <QQmlEngine>
#include <QVariant>

namespace kivo {

namespace {

constexpr const char* handedProperty = "kivoDesktopObjects";

// The set an engine made for itself, deleted with the engine.
class EngineOwnDesktopObjects : public QObject {
public:
    explicit EngineOwnDesktopObjects(QQmlEngine& engine)
        : QObject(&engine), objects(std::make_unique<QSettings>(), std::make_unique<AutostartEntry>()) {}

    DesktopObjects objects;
};

} // namespace

void handDesktopObjects(QQmlEngine& engine, DesktopObjects& objects) {
    // Only the address is kept, so a set handed over must outlive its last lookup.
    engine.setProperty(handedProperty, QVariant::fromValue(static_cast<void*>(&objects)));
}

DesktopObjects& desktopObjectsOf(QQmlEngine& engine) {
    if (void* handed = engine.property(handedProperty).value<void*>()) {
        return *static_cast<DesktopObjects*>(handed);
    }
    DesktopObjects& own = (new EngineOwnDesktopObjects(engine))->objects;
    // Recording the new set makes the next lookup return it instead of making another.
    handDesktopObjects(engine, own);
    return own;
}

} // namespace kivo
