#include "app/pages/sorting/sorting_checks.h"

#include "app/pages/sorting/sorting_page.h"

namespace kivo {

SortingChecks::SortingChecks(SortingPage& page) : QObject(&page), page_(page) {}

QString SortingChecks::title() const {
    return SortingRules::checksTitle(page_.derived().issues);
}

void SortingChecks::openSettings() {
    if (KivoViewModel* model = page_.viewModel()) {
        model->setPage(Page::settings);
    }
}

} // namespace kivo

#include "moc_sorting_checks.cpp"
