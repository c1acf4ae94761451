#include "ui/support/page_memory.h"
#include "ui/support/ui_setup.h"

#include "support/wait_for.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QPointer>
#include <QQmlComponent>
#include <QQmlEngine>

#include <gtest/gtest.h>

#include <chrono>
#include <memory>

namespace kivo {
namespace {

using namespace std::chrono_literals;

// A host made in `qml` that holds the singleton the page hosts reach, as they reach it.
std::unique_ptr<QObject> memoryHost(QQmlEngine& qml) {
    QQmlComponent reader(&qml);
    reader.setData("import QtQml\nimport Kivo\nQtObject { readonly property QtObject memory: PageMemory }", QUrl());
    std::unique_ptr<QObject> host(reader.create());
    EXPECT_TRUE(host) << qPrintable(reader.errorString());
    return host;
}

PageMemory* memoryOf(const std::unique_ptr<QObject>& host) {
    return host ? qobject_cast<PageMemory*>(host->property("memory").value<QObject*>()) : nullptr;
}

// An object handed to the scripts and dropped by them: the script engine owns it now.
QPointer<QObject> scriptGarbage(QQmlEngine& qml) {
    QPointer<QObject> garbage = new QObject;
    const QJSValue held = qml.newQObject(garbage.data());
    EXPECT_EQ(QQmlEngine::objectOwnership(garbage.data()), QQmlEngine::JavaScriptOwnership);
    return garbage;
}

// What a page's scripts made and nobody holds any more goes once the pages have been still for a
// moment, not only when the script engine next feels short of room: pages switched one after another
// otherwise left their garbage behind them and the program grew with every switch.
TEST(PageMemoryTest, WhatTheGonePagesScriptsLeftIsCollectedOnceThePagesAreStill) {
    QQmlEngine qml;
    installKivoUi(qml);
    const std::unique_ptr<QObject> host = memoryHost(qml);
    PageMemory* memory = memoryOf(host);
    ASSERT_NE(memory, nullptr);
    const QPointer<QObject> garbage = scriptGarbage(qml);

    // Past every timer of the memory's own: none of them collects without a page gone.
    testing::letTimersRun(std::chrono::milliseconds(PageMemory::quietMs * 3 / 2));
    ASSERT_FALSE(garbage.isNull()) << "nothing else collects it in this test";

    memory->pageGone();
    QElapsedTimer clock;
    clock.start();
    while (!garbage.isNull() && clock.elapsed() < 20 * PageMemory::quietMs) {
        testing::letTimersRun(50ms);
    }
    EXPECT_TRUE(garbage.isNull());
}

// While the pages keep changing, never still for the quiet time, what the gone pages' scripts left
// is collected all the same, at a quick pace and at a slow one.
TEST(PageMemoryTest, WhatTheGonePagesScriptsLeftIsCollectedWhileThePagesKeepChanging) {
    for (const int everyMs : {20, 200}) {
        QQmlEngine qml;
        installKivoUi(qml);
        const std::unique_ptr<QObject> host = memoryHost(qml);
        PageMemory* memory = memoryOf(host);
        ASSERT_NE(memory, nullptr);
        const QPointer<QObject> garbage = scriptGarbage(qml);

        QElapsedTimer clock;
        clock.start();
        while (!garbage.isNull() && clock.elapsed() < 4 * PageMemory::collectGapMs) {
            memory->pageGone();
            testing::letTimersRun(std::chrono::milliseconds(everyMs));
        }
        EXPECT_TRUE(garbage.isNull()) << "a page gone every " << everyMs << " ms";
    }
}

} // namespace
} // namespace kivo
