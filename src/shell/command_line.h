#pragma once

#include <QString>
#include <QStringList>

#include <optional>

// What the program answers on its command line by itself, as any program run from a terminal does:
// its version or its help, printed before anything starts (no window, no engine, no channel to a
// running instance), after which it ends. Every other argument is left to Qt and to the program.
namespace kivo::CommandLine {

// "kivo 3.0": the program's name and the project's version.
QString versionText();
// The options the program takes, in the interface's language.
QString helpText();

// The text to print for the first of "-h", "--help", "-?", "-v" or "--version" among `arguments`
// (the program's own name first, as in argv); none when the program is to start. Nothing after "--"
// is an option.
std::optional<QString> answer(const QStringList& arguments);

} // namespace kivo::CommandLine
