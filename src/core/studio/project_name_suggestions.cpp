/*
 * Settles which project's folder a file lies in, and builds a numbered name from that project's
 * token, the file's category and its extension; either step answers none rather than guess.
 */
#include "core/studio/project_name_suggestions.h"

#include "core/base/json_codec.h"
#include "core/base/path_safety.h"
#include "core/classification/name_case_formatter.h"
#include "core/operations/rename_suggestions.h"

namespace kivo::ProjectNameSuggestions {

std::optional<Project> project(const FileRecord& file, const std::vector<Project>& projects) {
    qsizetype deepest = -1;
    std::vector<const Project*> owners;
    for (const Project& candidate : projects) {
        if (!PathSafety::contains(file.url, candidate.destinationFolder)) {
            continue;
        }
        const qsizetype depth = candidate.destinationFolder.components().size();
        if (depth > deepest) {
            deepest = depth;
            owners.clear();
        }
        // Reached right after a deeper folder cleared the list as well as on a tie, so owners
        // holds just the projects at the greatest depth so far.
        if (depth == deepest) {
            owners.push_back(&candidate);
        }
    }
    // Two projects sharing the deepest folder leave the owner undecided. An archived deepest
    // project also gives none: the file does not fall back to an active project higher up.
    if (owners.size() != 1 || owners.front()->status == ProjectStatus::archived) {
        return std::nullopt;
    }
    return *owners.front();
}

std::optional<QString> proposedName(const FileRecord& file, const Project& project, std::int64_t number) {
    if (number < 1 || !RenameSuggestions::questionable(file.filename())) {
        return std::nullopt;
    }
    const QString prefix = NameCaseFormatter::projectToken(project);
    if (prefix.isEmpty()) {
        return std::nullopt;
    }
    const NameParts parts = splitName(file.filename());
    const Category chosen = CategoryRules::inFolder(file.fileExtension(), file.url.parent(), project.destinationFolder);
    // With prefix P, raw category C, number 3 and extension png the name becomes P-C-3.png.
    QString name = prefix + u'-' + json::rawValue(chosen) + u'-' + QString::number(number);
    if (parts.extension && !parts.extension->isEmpty()) {
        name += QStringLiteral(".") + *parts.extension;
    }
    // Checked on the finished name, since the prefix and the extension both vary with the input.
    if (!PathSafety::validName(name)) {
        return std::nullopt;
    }
    return name;
}

} // namespace kivo::ProjectNameSuggestions
