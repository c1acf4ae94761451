#pragma once

#include <QHash>
#include <QString>

namespace kivo {

// Views name their icons with the system symbol names the interface was drawn with
// ("folder.badge.plus", "info.circle" ...). On Linux they are drawn from Debian's bootstrap-icons.
// Returns the bootstrap-icons file name (without ".svg") for a symbol. A name the table does not
// know gets the icon of its nearest known parent ("folder.badge.person.crop" -> "folder"), and a name
// with no known parent a plain circle: a view never shows a blank where an icon belongs.
QString iconFileName(const QString& symbol);

// The whole table, symbol -> file name, for checking it against the installed icons.
const QHash<QString, QString>& iconSymbolTable();

// Where Debian installs the bootstrap-icons SVG files.
QString iconFolder();

} // namespace kivo
