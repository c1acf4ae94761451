/*
 * Moves between pages by funnelling each change through setPage, which stores the page, announces
 * it and then runs the save callback.
 */
#include "app/view_model/page_navigation.h"

#include <utility>

namespace kivo {

PageNavigation::PageNavigation(std::function<void()> saved, QObject* parent)
    : QObject(parent), saved_(std::move(saved)) {}

void PageNavigation::setPage(Page page) {
    page_ = page;
    Q_EMIT pageChanged();
    saved_();
}

QString PageNavigation::pageName() const {
    return json::rawValue(page_);
}

void PageNavigation::setPageName(const QString& name) {
    if (const auto page = json::fromRawValue<Page>(name)) {
        setPage(*page);
    }
}

void PageNavigation::openSettings(const QString& group) {
    // Set before the page changes, because directly connected listeners of pageChanged run inside
    // setPage and may take the group there.
    settingsGroup_ = group;
    setPage(Page::settings);
}

QString PageNavigation::takeSettingsGroup() {
    return std::exchange(settingsGroup_, QString());
}

} // namespace kivo
