#pragma once

#include "core/text/characters.h"

#include <QFont>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

// Names cut to the room they are shown in. A file's name is told by its start and by its end: the
// end holds the extension and the numbers versions and copies are told apart by, so a name that does
// not fit loses characters in the middle, never at the end.
namespace kivo::NameElision {

// `name` as it fits in `lines` lines `width` wide in `font`, wrapped at word boundaries or anywhere,
// with every character it holds in view (oneLine: a line break as "⏎"): the whole name when it fits,
// else its first and last characters around "…", as many as fit. The
// extension (a last dot and at most ten characters after it, not the whole name) is always among the
// last characters unless even "…" and the extension alone do not fit. Characters are grapheme
// clusters, so no mark or emoji is split. Without room yet (width 0 or less) the whole name is
// returned.
QString elide(const QString& name, const QFont& font, double width, int lines = 1);

} // namespace kivo::NameElision

namespace kivo {

class NameElisionQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(NameElision)
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QString elide(const QString& name, const QFont& font, double width, int lines = 1) const {
        return NameElision::elide(name, font, width, lines);
    }
    // The whole name as elide shows it (oneLine), for measuring the room it would take.
    Q_INVOKABLE QString whole(const QString& name) const { return oneLine(name); }
};

} // namespace kivo
