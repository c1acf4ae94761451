#pragma once

#include <QColor>
#include <QObject>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// The display-time translation for views (core/translation): stored English labels and the texts the
// records keep in English become Vietnamese, whole, at the moment they are shown.
class Translator : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString kivoVietnamese(const QString& text) const;
    Q_INVOKABLE QString kivoMessageVietnamese(const QString& text) const;
    // A byte amount as ByteCount::fileText writes it. Sizes reach QML as numbers: one below zero or
    // not a number counts as nothing, one beyond 64 bits as the largest.
    Q_INVOKABLE QString fileText(double bytes) const;
};

// The icon map for views: the tinted picture of a system symbol name, and the file it is drawn from.
class Icons : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    // `shaded`: the colour as a gradient, lighter at the top.
    Q_INVOKABLE QUrl source(const QString& symbol, const QColor& color, bool shaded = false) const;
    Q_INVOKABLE QString fileName(const QString& symbol) const;
};

// The action-feedback card's heading for a kind ("trash", "rename", "move", "undo").
class ActionFeedback : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString title(const QString& kind) const;
};

} // namespace kivo
