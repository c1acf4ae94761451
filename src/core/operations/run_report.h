#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// What the user reads of a run, an undo or a recovery that did not go as planned: every line names
// the files it is about, and one cause met by several files is one line that counts and names them
// instead of a line per file. A reason is as the user reads it: a journal's English refusal is read
// in Vietnamese before it becomes one.
namespace kivo::RunReport {

// At most this many names are written out in one line; the rest are counted.
inline constexpr int namedFiles = 5;

// The files in one phrase: "tệp a.png" for one, "3 tệp (a.png, b.png, c.png)" for several, and past
// `namedFiles` the first ones by name and the others counted ("… và 104 tệp khác").
QString files(const QStringList& names);
// The same for any kind of item, by its noun: "thư mục trống A", "126 thư mục trống (A, B, C, D, E và
// 121 thư mục trống khác)".
QString named(const QStringList& names, const QString& noun);

// One file an operation was about, and why it did not happen.
struct Problem {
    QString file;
    QString reason;
};

// One line per cause, in the order the causes first come: "a.png: <reason>", or
// "3 tệp (a.png, b.png, c.png): <reason>" for a cause several files share. A reason that names its
// file as "<file>: …" or "…: <file>" is grouped by the rest of it; one that names it anywhere else
// (a stopped batch, a later batch that took the file) stands alone, as written.
QStringList lines(const std::vector<Problem>& problems);

// The journal's reconciliation after a run the program did not see to its end, each for the files
// it settled that way: moves the disk shows done, operations the disk shows never began (the file
// still where it was and nothing at its destination), operations left as they were for the user to
// look at, and operations it cannot look at until their folders are granted again.
QString recovered(const QStringList& names);
QString notRun(const QStringList& names);
QString interrupted(const QStringList& names);
QString reconnect(const QStringList& names);

} // namespace kivo::RunReport
