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

// The clause for ENOSPC where the file system still has room but no free inode: no new file or folder
// can be made there, though files may still grow.
QString noFreeInodes();

// What a failure that carries no description at all is shown as.
QString unknownFailure();

} // namespace kivo::SystemErrorTexts
