#pragma once

#include "core/base/recorded_text.h"

#include <QString>

#include <utility>
#include <vector>

// The fixed tables behind the display-time translation (translation.h). Kept apart so the rules
// stay readable and the tables can be checked on their own.
namespace kivo::translation_tables {

using TextPair = std::pair<QString, QString>;

// English label -> Vietnamese label, in table order; the keys are distinct.
const std::vector<TextPair>& labels();

// Every text a record keeps in English (the journals' refusals, the online-AI notes), each with the
// Vietnamese the user reads; %1 stands for the name one of them carries. The provider's refusal is
// read back by its status instead (AINotes::rejectedStatus).
const std::vector<RecordedText>& recordedTexts();

} // namespace kivo::translation_tables
