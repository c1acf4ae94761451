#pragma once

#include "app/pages/sorting/sorting_derived.h"

#include <QObject>
#include <QString>

#include <functional>

namespace kivo {

// The banner shown instead of the card while the deck is empty: what it says, and the ways on, to
// bring the postponed files back or to scan again.
class SortingEmptyDeck : public QObject {
    Q_OBJECT

    Q_PROPERTY(QString icon READ icon NOTIFY changed)
    Q_PROPERTY(QString title READ title NOTIFY changed)
    Q_PROPERTY(int reopenCount READ reopenCount NOTIFY changed)
    Q_PROPERTY(QString reopenTitle READ reopenTitle NOTIFY changed)
    Q_PROPERTY(bool offersScan READ offersScan NOTIFY changed)

public:
    // `derived` is the page's; the two ways on are the page's actions.
    SortingEmptyDeck(const SortingDerived& derived, std::function<void()> reopenSkipped, std::function<void()> scan,
                     QObject* parent);

    QString icon() const;
    QString title() const;
    int reopenCount() const;
    QString reopenTitle() const;
    bool offersScan() const;

    // The chosen group's postponed files come back.
    Q_INVOKABLE void reopenSkipped();
    Q_INVOKABLE void scan();

Q_SIGNALS:
    void changed();

private:
    const SortingDerived& derived_;
    std::function<void()> reopenSkipped_;
    std::function<void()> scan_;
};

} // namespace kivo
