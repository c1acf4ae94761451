// The least a Qt Quick program does before the user can work in it: a window of the main window's
// size made from a few lines of QML, as Qt Quick makes it by default. The start-up benchmark measures
// the program against it.

#include <QGuiApplication>
#include <QQmlApplicationEngine>

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    QQmlApplicationEngine qml;
    qml.loadData(R"(
import QtQuick
Window {
    width: 1100
    height: 780
    visible: true
    color: "#f4f1fb"
    Text {
        anchors.centerIn: parent
        text: "Kivo"
    }
}
)");
    return qml.rootObjects().isEmpty() ? 1 : app.exec();
}
