#pragma once

#include <QHash>
#include <QString>

#include <optional>

namespace kivo {

// Views and drawn pictures name their icons with the system symbol names the interface was drawn
// with ("folder.badge.plus", "info.circle" ...). On Linux they are drawn from Debian's bootstrap-icons,
// through this one table.
//
// The bootstrap-icons file name (without ".svg") for a symbol the table knows, or, for a name it does
// not, the icon of its nearest known parent ("folder.badge.person.crop" -> "folder"); none when no
// parent is known either.
std::optional<QString> knownIconFileName(const QString& symbol);

// knownIconFileName, or a plain circle for a name with no known parent: a view never shows a blank
// where an icon belongs.
QString iconFileName(const QString& symbol);

// The whole table, symbol -> file name, for checking it against the installed icons.
const QHash<QString, QString>& iconSymbolTable();

// Where Debian installs the bootstrap-icons SVG files.
QString iconFolder();

} // namespace kivo
