#pragma once

#include <QObject>
#include <QString>

namespace kivo {

// The notices parts of the program send each other without knowing who listens. Each is a signal
// of the program's one board (app/desktop/desktop_objects.h); emitting it is posting the notice.
class Notifications : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

Q_SIGNALS:
    // Show a page in the main window; `page` is the page's raw value ("Companion" …). A text that
    // names no page is ignored by whoever listens.
    void kivoNavigatePage(const QString& page);
    // The main window must come up.
    void kivoOpenMainWindow();
    // The desktop mascot was clicked.
    void kivoCompanionPoke();
};

} // namespace kivo
