#pragma once

#include <QObject>
#include <QString>

namespace kivo {

class SortingPage;

// The disclosure of the scan's problems under the review: its title and the way to the settings.
class SortingChecks : public QObject {
    Q_OBJECT

    Q_PROPERTY(QString title READ title NOTIFY changed)

public:
    explicit SortingChecks(SortingPage& page);

    QString title() const;
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    void changed();

private:
    SortingPage& page_;
};

} // namespace kivo
