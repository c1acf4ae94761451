#pragma once

#include "core/models/file_record.h"
#include "core/models/project.h"

#include <QString>
#include <QStringList>

#include <map>
#include <optional>
#include <vector>

namespace kivo::SubjobGrouping {

// The numbered piece of work a file name belongs to ("Summer Sale - post 15.png" -> "Post15"),
// after copy markers, a counter, the project's own name at the start and a work-file suffix are set
// aside; failing a numbered word, the name part before a trailing image number ("Summer_01" ->
// "Summer"). None when the name carries no such label, or when the label could not be a folder name.
std::optional<QString> detectSubjob(const QString& filename, const QStringList& projectPrefixes);
// The same with the project's name followed by its aliases as prefixes (none without a project).
std::optional<QString> detectSubjob(const QString& filename, const std::optional<Project>& project);

// The project's files by sub-job label; files without a label are left out. Inside a label the files
// keep their given order; labels compare exactly ("EP2" and "Ep2" are two groups).
std::map<QString, std::vector<FileRecord>> groupFiles(const std::vector<FileRecord>& files,
                                                      const std::optional<Project>& project);

} // namespace kivo::SubjobGrouping
