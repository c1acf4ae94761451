#include "app/pages/sorting/sorting_header.h"

#include "app/pages/sorting/sorting_page.h"

namespace kivo {

SortingHeader::SortingHeader(SortingPage& page, const Followed<SortingFeature>& run)
    : QObject(&page), page_(page), run_(run) {}

QString SortingHeader::dialogue() const {
    return page_.derived().dialogue;
}

bool SortingHeader::mascotHappy() const {
    return page_.derived().happy;
}

QString SortingHeader::headerCount() const {
    return SortingRules::headerCount(int(page_.remaining().size()));
}

void SortingHeader::nextLine() {
    ++dialogueIndex_;
    Q_EMIT dialogueIndexChanged();
    page_.recompute();
}

void SortingHeader::restart() {
    dialogueIndex_ = 0;
    Q_EMIT dialogueIndexChanged();
    page_.recompute();
}

QString SortingHeader::countdown() const {
    return SortingRules::countdown(run_ ? run_->started() : std::nullopt, page_.now());
}

bool SortingHeader::countdownRuns() const {
    return SortingRules::countdownRuns(run_ ? run_->started() : std::nullopt, page_.now());
}

} // namespace kivo

#include "moc_sorting_header.cpp"
