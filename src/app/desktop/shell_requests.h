#pragma once

#include <QObject>
#include <QString>

namespace kivo {

// What the program's own windows ask of the program: the main window, the tray's popover and the
// notice that says how to come back are each handed this object and raise its signals; the program
// (KivoApp), which made them, answers each. A window thus names what it asks for in a type the
// program connects to, not in a signal of its own looked up by name.
class ShellRequests : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    // The main window on the page with this raw value.
    void pageRequested(const QString& page);
    void settingsRequested();
    void aboutRequested();
    // The desktop mascot switched on or off.
    void companionToggled();
    void quitRequested();
};

} // namespace kivo
