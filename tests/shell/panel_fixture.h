#pragma once

#include "ui/support/ui_setup.h"

#include <gtest/gtest.h>

#include <QCoreApplication>
#include <QQmlEngine>
#include <QQuickWindow>
#include <QStringList>
#include <QTimer>

#include <functional>

namespace kivo {

// A window for the application's panels, answered the way the user would: a choice and the default
// button, or "Hủy".
class PanelFixture : public ::testing::Test {
protected:
    void SetUp() override {
        installKivoUi(engine);
        window.show();
    }

    // Runs `answer` on the open panel named `panelName` as soon as `choose` waits for it. A panel that
    // cannot be found or does not close fails the test instead of waiting for ever.
    template <typename Choose>
    auto answered(const char* panelName, std::function<void(QObject&)> answer, Choose choose) {
        QTimer::singleShot(0, [this, panelName, answer] {
            QObject* open = window.findChild<QObject*>(QString::fromLatin1(panelName));
            if (!open) {
                giveUp("no panel is open");
                return;
            }
            shown = {open->property("acceptLabel").toString(), open->property("title").toString(),
                     open->property("rejectLabel").toString()};
            answer(*open);
        });
        QTimer watchdog;
        watchdog.setSingleShot(true);
        QObject::connect(&watchdog, &QTimer::timeout, [] { giveUp("the panel did not close"); });
        // Only a panel that hangs trips it: the file panel's first build, under sanitizers on a
        // machine with every core busy, has taken half a minute.
        watchdog.start(90'000);
        return choose();
    }

    static void giveUp(const char* why) {
        ADD_FAILURE() << why;
        QCoreApplication::exit(1);
    }

    QQmlEngine engine;
    QQuickWindow window;
    QStringList shown;
};

} // namespace kivo
