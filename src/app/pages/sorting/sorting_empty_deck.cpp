#include "app/pages/sorting/sorting_empty_deck.h"

#include "app/pages/sorting/sorting_page.h"

namespace kivo {

SortingEmptyDeck::SortingEmptyDeck(SortingPage& page) : QObject(&page), page_(page) {}

QString SortingEmptyDeck::icon() const {
    return page_.derived().empty.icon;
}

QString SortingEmptyDeck::title() const {
    return page_.derived().empty.title;
}

int SortingEmptyDeck::reopenCount() const {
    return page_.derived().empty.reopenCount;
}

QString SortingEmptyDeck::reopenTitle() const {
    return SortingRules::reopenTitle(page_.derived().empty.reopenCount);
}

bool SortingEmptyDeck::offersScan() const {
    return page_.derived().empty.offersScan;
}

void SortingEmptyDeck::reopenSkipped() {
    page_.reopenSkipped();
}

void SortingEmptyDeck::scan() {
    if (KivoViewModel* model = page_.viewModel()) {
        model->scan();
    }
}

} // namespace kivo

#include "moc_sorting_empty_deck.cpp"
