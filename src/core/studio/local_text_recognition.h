#pragma once

#include "core/models/file_record.h"
#include "core/models/project.h"

#include <QSet>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

// What the quick rename editor makes of the text printed in a picture: which files are read at all,
// how the recognised lines are tidied, and the sub-job label or project they point to. The reading
// itself sits behind TextRecognizer; everything here is a pure function of its arguments.
namespace kivo::LocalTextRecognition {

// The lower-case extensions of the files whose pictures are read: png, jpg, jpeg, heic, webp, tif,
// tiff, bmp, psd and ai.
const QSet<QString>& supportedExtensions();
bool isSupported(const FileRecord& file);
// Photoshop and Illustrator files: read through their design-file picture, in a smaller box.
bool isDesignFile(const FileRecord& file);

// The lines trimmed of white space and line breaks at both ends, empty ones dropped, order kept.
QStringList cleanedLines(const QStringList& lines);

// The first line whose cleaned form (SortingNameSuggestion::cleanSubjob with the project) passes, by
// three passes in turn: a line holding a sub-job keyword (2 to 40 characters), a line holding a number
// that is not a year (2 to 40), any line (3 to 35). "General" and "File" never pass. None when no line
// does.
std::optional<QString> suggestSubjob(const QStringList& lines, const Project& project);

// The first project, in list order, whose name or one of its aliases (tried in that order) occurs in
// the lines joined by one space, by Tokens::aliasMatches. Archived projects are never matched.
std::optional<Project> matchingProject(const QStringList& lines, const std::vector<Project>& projects);

} // namespace kivo::LocalTextRecognition
