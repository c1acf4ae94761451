#pragma once

class QQmlEngine;

namespace kivo {

struct DesktopObjects;

// The desktop objects whose parts an engine's views reach as the singletons UserDefaults,
// Notifications, BackgroundMode and DesktopCompanionController. The program hands its own set to its
// engine before it loads a window; an engine that was handed none (a preview, a test of one view)
// makes a set of its own on first use, over QSettings' default store and the user's autostart folder,
// and keeps it as long as it lives.
void handDesktopObjects(QQmlEngine& engine, DesktopObjects& objects);
DesktopObjects& desktopObjectsOf(QQmlEngine& engine);

} // namespace kivo
