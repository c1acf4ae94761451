#pragma once

#include <QString>

// What the user reads when a system call fails. The system's own descriptions are English and say
// nothing of which file was meant ("No such file or directory"); the interface is Vietnamese, so each
// errno the program can meet while it reads, moves, creates or trashes files has its own text here,
// written as a short clause without a full stop, like the system's. A failure about one file puts its
// name in front: "banner.jpg: " and the clause.
namespace kivo::SystemErrorTexts {

// The clause for `code`; an errno without a text of its own gives the generic one with its number.
QString reason(int code);

// The clause naming `subject` (a file or folder name), or the clause alone when `subject` is empty.
QString described(int code, const QString& subject);

// What a failure that carries no description at all is shown as.
QString unknownFailure();

} // namespace kivo::SystemErrorTexts
