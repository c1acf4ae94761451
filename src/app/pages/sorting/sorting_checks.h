#pragma once

#include "app/pages/sorting/sorting_derived.h"

#include <QObject>
#include <QString>

#include <functional>

namespace kivo {

// The disclosure of the scan's problems under the review: its title and the way to the settings.
class SortingChecks : public QObject {
    Q_OBJECT

    Q_PROPERTY(QString title READ title NOTIFY changed)

public:
    // `derived` is the page's; `openSettings` shows the settings page.
    SortingChecks(const SortingDerived& derived, std::function<void()> openSettings, QObject* parent);

    QString title() const;
    Q_INVOKABLE void openSettings();

Q_SIGNALS:
    void changed();

private:
    const SortingDerived& derived_;
    std::function<void()> openSettings_;
};

} // namespace kivo
