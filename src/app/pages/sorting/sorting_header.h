#pragma once

#include "app/pages/shared/followed.h"
#include "app/view_model/sorting_feature.h"

#include <QObject>
#include <QString>

namespace kivo {

class SortingPage;

// The header card of the sorting page: the companion's line beside the mascot, which the user steps
// through, the number of files still in the deck and the session's countdown.
class SortingHeader : public QObject {
    Q_OBJECT

    Q_PROPERTY(int dialogueIndex READ dialogueIndex NOTIFY dialogueIndexChanged)
    Q_PROPERTY(QString dialogue READ dialogue NOTIFY changed)
    Q_PROPERTY(bool mascotHappy READ mascotHappy NOTIFY changed)
    Q_PROPERTY(QString headerCount READ headerCount NOTIFY changed)

public:
    // `run` is the sorting session the page follows.
    SortingHeader(SortingPage& page, const Followed<SortingFeature>& run);

    int dialogueIndex() const { return dialogueIndex_; }
    QString dialogue() const;
    bool mascotHappy() const;
    QString headerCount() const;

    // The companion's next line.
    Q_INVOKABLE void nextLine();
    // The session countdown as of now, and whether it still changes.
    Q_INVOKABLE QString countdown() const;
    Q_INVOKABLE bool countdownRuns() const;
    // The companion starts again from its first line.
    void restart();

Q_SIGNALS:
    void dialogueIndexChanged();
    void changed();
    // The session began or ended: the countdown is read again.
    void startedChanged();

private:
    SortingPage& page_;
    const Followed<SortingFeature>& run_;
    int dialogueIndex_ = 0;
};

} // namespace kivo
