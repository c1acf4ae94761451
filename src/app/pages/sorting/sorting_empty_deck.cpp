#include "app/pages/sorting/sorting_empty_deck.h"

#include <utility>

namespace kivo {

SortingEmptyDeck::SortingEmptyDeck(const SortingDerived& derived, std::function<void()> reopenSkipped,
                                   std::function<void()> scan, QObject* parent)
    : QObject(parent), derived_(derived), reopenSkipped_(std::move(reopenSkipped)), scan_(std::move(scan)) {}

QString SortingEmptyDeck::icon() const {
    return derived_.empty.icon;
}

QString SortingEmptyDeck::title() const {
    return derived_.empty.title;
}

int SortingEmptyDeck::reopenCount() const {
    return derived_.empty.reopenCount;
}

QString SortingEmptyDeck::reopenTitle() const {
    return SortingRules::reopenTitle(derived_.empty.reopenCount);
}

bool SortingEmptyDeck::offersScan() const {
    return derived_.empty.offersScan;
}

void SortingEmptyDeck::reopenSkipped() {
    reopenSkipped_();
}

void SortingEmptyDeck::scan() {
    scan_();
}

} // namespace kivo

#include "moc_sorting_empty_deck.cpp"
