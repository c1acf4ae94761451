#include "app/desktop/desktop_objects.h"
#include "app/desktop/shell_requests.h"

#include "app_parts.h"

#include <QQmlComponent>
#include <QQuickWindow>

#include <gtest/gtest.h>

#include <memory>

namespace kivo {
namespace {

// What the windows are made with: the view model, the desktop objects and where their requests go,
// each under the name of the property a window takes it by.
QVariantMap everything(AppParts& parts, ShellRequests& requests) {
    return {
        {QStringLiteral("viewModel"), QVariant::fromValue(parts.model.get())},
        {QStringLiteral("defaults"), QVariant::fromValue(&parts.desktop.defaults)},
        {QStringLiteral("notifications"), QVariant::fromValue(&parts.desktop.notifications)},
        {QStringLiteral("backgroundMode"), QVariant::fromValue(&parts.desktop.backgroundMode)},
        {QStringLiteral("desktopCompanion"), QVariant::fromValue(&parts.desktop.companion)},
        {QStringLiteral("controller"), QVariant::fromValue(&parts.desktop.companion)},
        {QStringLiteral("shell"), QVariant::fromValue(&requests)},
        // None shows itself.
        {QStringLiteral("visible"), false},
    };
}

struct Made {
    std::unique_ptr<QObject> window;
    QString errors;
};

Made make(QQmlEngine& engine, const QString& file, const QVariantMap& properties) {
    QQmlComponent component(&engine, QUrl(QStringLiteral("qrc:/Kivo/") + file));
    std::unique_ptr<QObject> window(component.createWithInitialProperties(properties));
    return {std::move(window), component.errorString()};
}

// The program makes its windows with what each shows (KivoApp); one made without any of those is not
// made at all: no window stands in for the user's settings with a store of its own.
TEST(WindowObjects, AWindowWithoutOneOfWhatItShowsIsNotMade) {
    struct Case {
        QString file;
        QStringList shows;
    };
    const Case cases[] = {
        {"window/DetailsWindow.qml",
         {"viewModel", "defaults", "notifications", "backgroundMode", "desktopCompanion", "shell"}},
        {"shell/MenuPopoverWindow.qml", {"viewModel", "defaults", "desktopCompanion", "shell"}},
        {"shell/SettingsWindow.qml", {"viewModel", "defaults", "backgroundMode"}},
        {"shell/BackgroundNotice.qml", {"desktopCompanion", "shell"}},
        {"companion/DesktopCompanionPanel.qml", {"controller", "defaults"}},
    };
    AppParts parts;
    ShellRequests requests;
    const QVariantMap all = everything(parts, requests);
    for (const Case& window : cases) {
        QVariantMap properties;
        for (const QString& name : window.shows + QStringList{QStringLiteral("visible")}) {
            properties.insert(name, all.value(name));
        }
        const Made whole = make(parts.engine, window.file, properties);
        EXPECT_TRUE(qobject_cast<QQuickWindow*>(whole.window.get()))
            << window.file.toStdString() << ": " << whole.errors.toStdString();
        for (const QString& missing : window.shows) {
            QVariantMap without = properties;
            without.remove(missing);
            const Made made = make(parts.engine, window.file, without);
            EXPECT_FALSE(made.window) << window.file.toStdString() << " without " << missing.toStdString();
            EXPECT_TRUE(made.errors.contains(missing)) << made.errors.toStdString();
        }
    }
}

// The mascots of a window take their look from the preferences the window was handed.
TEST(WindowObjects, TheViewsOfAWindowReadTheObjectsItWasHanded) {
    AppParts parts;
    parts.defaults.setCompanionType(QStringLiteral("cat"));
    parts.defaults.setUse3DMascot(true);
    ShellRequests requests;
    const Made popover = make(parts.engine, QStringLiteral("shell/MenuPopoverWindow.qml"),
                              {{QStringLiteral("viewModel"), QVariant::fromValue(parts.model.get())},
                               {QStringLiteral("defaults"), QVariant::fromValue(&parts.defaults)},
                               {QStringLiteral("desktopCompanion"), QVariant::fromValue(&parts.companion)},
                               {QStringLiteral("shell"), QVariant::fromValue(&requests)}});
    ASSERT_TRUE(popover.window) << popover.errors.toStdString();
    const auto* mascot = popover.window->findChild<QObject*>(QStringLiteral("mascot"));
    ASSERT_TRUE(mascot);
    EXPECT_EQ(mascot->property("activeType").toString(), QStringLiteral("cat"));

    parts.defaults.setCompanionType(QStringLiteral("classic_kivo"));
    EXPECT_TRUE(mascot->property("isClassic").toBool()) << "a change of the handed preferences shows at once";
}

} // namespace
} // namespace kivo
