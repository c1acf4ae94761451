#pragma once

#include "core/models/project.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kivo::NameCaseFormatter {

// An acronym: at least two letters, every one of them upper case. Such texts are taken over as
// they stand by every function below.
bool isAllCapitals(const QString& text);

// Words run together, each starting with a capital ("tết sale 2024" -> "TetSale2024"); a word
// boundary is any character that is neither letter nor number, or a capital after a small letter
// or a digit.
QString pascalCase(const QString& text, bool stripDiacritics);

// The Job part of a structured name: an acronym alias or name as written, else the name of two or
// more words, else a short alias in capitals, else the first alias, else the name.
QString formatProjectToken(const QString& project, const QStringList& aliases);
// The project as every name Kivo makes writes it (sorting, the rename sheet, the studio's rules and
// name hints), so that one project is spelled one way in all its files' names.
QString projectToken(const Project& project);
// The sub-job part ("post 15" -> "Post15"); empty when the result could not be a folder name, so a
// typed "FB/IG" never becomes two folder levels.
QString formatSubjobToken(const QString& text);
// The detail part: work-file marker and channel abbreviations in capitals, else PascalCase.
QString formatDetailToken(const QString& text);

// The text without the run of whole words at its end that spells one of `names` (the longest that
// does; its words written apart or run together, case and accents aside: "Quotation_Tet2027" without
// "Tết 2027" is "Quotation_"), as long as a word stands before it; the text unchanged otherwise.
QString withoutTrailingName(const QString& text, const QStringList& names);

// The file name rebuilt as Job-SubJob-Detail with its extension kept, copy words and the project's
// own name at the start or the end removed, since the Job says it ("bản sao của Summer Sale post 15
// ảnh 2.png" -> "SummerSale-Post15-Anh2.png"); a copy's counter stays, as a last token of its own
// ("Acme 05 (1).jpg" -> "Acme-Anh05_1.jpg"). The given name comes back unchanged when nothing can be
// said, and also when the rebuilt name could not be created as a file (too long, or an acronym alias
// holding "/" or ":").
// `category` is accepted for the callers' convenience and plays no part.
QString standardizeFilename(const QString& filename, const QString& projectName, const QStringList& aliases,
                            const std::optional<QString>& category, const std::optional<QString>& subfolder);

} // namespace kivo::NameCaseFormatter
