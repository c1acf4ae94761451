#include "core/studio/sorting_name_suggestion.h"

#include "core/studio/folder_naming.h"

#include <QRegularExpression>

namespace kivo::SortingNameSuggestion {

namespace {

// Whether the stem already reads job-part-part...: the rest after the job splits on "-" into at
// least two pieces, each non-empty and without white space.
bool looksStructured(const QString& stem, const QString& prefix, QStringList& pieces) {
    if (!stem.toLower().startsWith(prefix.toLower())) {
        return false;
    }
    pieces = stem.mid(prefix.size()).split(u'-');
    if (pieces.size() < 2) {
        return false;
    }
    static const QRegularExpression whiteSpace(QStringLiteral("\\s"));
    return std::all_of(pieces.begin(), pieces.end(), [](const QString& piece) {
        const QString trimmed = piece.trimmed();
        return !trimmed.isEmpty() && !trimmed.contains(whiteSpace);
    });
}

bool isWorkFileMarker(const QString& piece) {
    static const QRegularExpression marker(QStringLiteral("^WF[0-9]*$"));
    return marker.match(piece.toUpper()).hasMatch();
}

} // namespace

std::optional<QString> name(const FileRecord& file, const FolderNamingRule& rule, std::int64_t number) {
    const NameParts parts = splitName(file.filename());
    QStringList pieces;
    if (looksStructured(parts.stem, rule.job.trimmed() + u'-', pieces)) {
        // A work file whose structured name lacks its marker still gets the rule's name.
        if (rule.detail.toUpper() != QStringLiteral("WF") || isWorkFileMarker(pieces.last())) {
            return std::nullopt;
        }
    }
    const QString named = FolderNaming::name(rule, number, parts.extension.value_or(QString()));
    if (named == file.filename()) {
        return std::nullopt;
    }
    return named;
}

} // namespace kivo::SortingNameSuggestion
