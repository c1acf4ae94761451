#pragma once

#include <QString>

#include <memory>

class QMenu;

namespace kivo {

class DesktopObjects;

// The background-mode item names the taskbar, which is where a Linux desktop shows running programs.
inline const QString companionBackgroundModeTitle = QStringLiteral("Ẩn trên thanh tác vụ khi đóng (Chạy nền)");

// The desktop mascot's right-click menu, made anew for every request so that its check mark is current.
// A widget menu: a menu inside the mascot's 88-point window would be cut off at its edges.
// "Thoát Kivo" calls `quit`, the same way out as the tray's.
std::unique_ptr<QMenu> makeDesktopCompanionMenu(DesktopObjects& desktop, void (*quit)());

} // namespace kivo
