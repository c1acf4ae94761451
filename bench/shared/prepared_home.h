#pragma once

// The user the programs that measure the whole program run over: a watched folder with 40 waiting
// files (30 photographs, 10 documents; or as many as asked, the ones past the photographs all
// documents) and a project home with 200 projects, the first holding photographs of its own, both
// folders granted, the onboarding done and one scan made, all written by the program's own engine
// into a home folder.

#include "core/base/uuid.h"

#include <QByteArray>
#include <QProcessEnvironment>
#include <QString>

#include <optional>

namespace kivo::bench {

inline constexpr int preparedWaitingFiles = 40;
inline constexpr int preparedProjectCount = 200;

// Makes the desktop's folders a program started with `home` as its home writes to: its settings'
// (with Kivo's), data and cache folders and its runtime folder, which only its user may enter.
void makeDesktopFolders(const QString& home);

// The environment the program runs in for the user of `home` on the X display `display`: the desktop's
// folders in `home`, X11 whatever this session uses, the renderer the program chooses, and no session
// bus, so that it waits for nobody to answer about settings or keys.
QProcessEnvironment programEnvironment(const QString& home, const QString& display);

// Writes the user's folders and the program's data folder into `home`, with `waitingFiles` (at least
// 30) in the watched folder. Answers the id of the first project, or nothing when the data folder
// could not be written.
std::optional<Uuid> prepareUser(const QString& home, int waitingFiles = preparedWaitingFiles);

// The workspace the program restores: `page` and, on the studio page, `section` of `project`.
void restorePage(const QString& home, const QString& page, const QString& section, const Uuid& project);

// A photograph-sized JPEG with some detail in it, written an hour ago (so it has rested).
void writePhoto(const QString& path, int seed);
// A file holding `text`, written an hour ago.
void writeText(const QString& path, const QByteArray& text);

} // namespace kivo::bench
