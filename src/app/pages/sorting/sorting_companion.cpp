/*
 * Publishes the dialogue and mood the page derived, and moves the dialogue on by changing an index
 * and having the page recompute.
 */
#include "app/pages/sorting/sorting_companion.h"

#include "app/pages/sorting/sorting_page.h"

namespace kivo {

SortingCompanion::SortingCompanion(SortingPage& page) : QObject(&page), page_(page) {}

QString SortingCompanion::dialogue() const {
    return page_.derived().dialogue;
}

bool SortingCompanion::mascotHappy() const {
    return page_.derived().happy;
}

QString SortingCompanion::headerCount() const {
    return SortingRules::headerCount(int(page_.remaining().size()));
}

void SortingCompanion::nextLine() {
    // The index moves first, so the recompute already runs with the new value.
    ++dialogueIndex_;
    Q_EMIT dialogueIndexChanged();
    page_.recompute();
}

void SortingCompanion::restart() {
    dialogueIndex_ = 0;
    Q_EMIT dialogueIndexChanged();
    page_.recompute();
}

QString SortingCompanion::countdown() const {
    // A missing run and one without a start time give the same nullopt.
    return SortingRules::countdown(page_.run() ? page_.run()->started() : std::nullopt, page_.now());
}

} // namespace kivo

#include "moc_sorting_companion.cpp"
