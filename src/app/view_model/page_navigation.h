#pragma once

#include "app/view_model/page.h"

#include <QObject>
#include <QString>

#include <functional>

namespace kivo {

// Which page the main window shows, and the settings group the settings page is to open on. The view
// model owns it and saves the page in the UI session; the views that only move between pages are
// handed this instead of the view model. Every assignment is announced, an equal page included.
class PageNavigation : public QObject {
    Q_OBJECT
    // The page's raw value ("Overview" …); writing a text that names no page changes nothing.
    Q_PROPERTY(QString pageName READ pageName WRITE setPageName NOTIFY pageChanged)

public:
    // `saved` runs after every change of page has been announced.
    PageNavigation(std::function<void()> saved, QObject* parent);

    Page page() const { return page_; }
    void setPage(Page page);
    QString pageName() const;
    void setPageName(const QString& name);
    Q_SIGNAL void pageChanged();

    // Shows the settings page on the group `group` ("ai" …) instead of the one a new settings page
    // starts on: the group waits until the page, made for the change of page, takes it.
    Q_INVOKABLE void openSettings(const QString& group);
    // The group asked for by openSettings, once; empty when none waits.
    Q_INVOKABLE QString takeSettingsGroup();

private:
    std::function<void()> saved_;
    Page page_ = Page::overview;
    QString settingsGroup_;
};

} // namespace kivo
