#pragma once

#include <QProcess>
#include <QString>

namespace kivo::bench {

// A display of the measuring program's own: Xvfb on the first free display number from
// `firstNumber`, stopped when this goes.
class VirtualDisplay {
public:
    explicit VirtualDisplay(int firstNumber);
    ~VirtualDisplay();
    VirtualDisplay(const VirtualDisplay&) = delete;
    VirtualDisplay& operator=(const VirtualDisplay&) = delete;

    // Empty when no display could be started.
    const QString& name() const { return name_; }

private:
    QProcess server_;
    QString name_;
};

} // namespace kivo::bench
