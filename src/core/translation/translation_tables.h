#pragma once

#include <QString>

#include <utility>
#include <vector>

// The fixed tables behind the display-time translation (translation.h). Kept apart so the rules
// stay readable and the tables can be checked on their own.
namespace kivo::translation_tables {

using TextPair = std::pair<QString, QString>;

// English label -> Vietnamese label, in table order; the keys are distinct.
const std::vector<TextPair>& labels();

// English fragment -> Vietnamese text, in the order the fragments are applied: a longer fragment
// stands before every fragment it contains.
const std::vector<TextPair>& messageFragments();

// The provider's refusal of a request, by its HTTP status (the note AINotes::rejected): the first
// entry whose range holds the status gives the Vietnamese text, with the status for %1; the last
// entry holds every status.
struct StatusText {
    int first;
    int last;
    QString vietnamese;
};
const std::vector<StatusText>& rejectedRequestTexts();

// The engine's summary of a finished plan, and its Vietnamese rewrite (\1..\3 are the counts).
QString batchSummaryPattern();
QString batchSummaryTemplate();

} // namespace kivo::translation_tables
