#pragma once

#include <QString>

// The engine says what it tells the user in Vietnamese where it makes the text. Two kinds of text stay
// English and are translated whole at the moment they are shown: the labels stored as raw values
// (statuses, categories, page names), and the texts the records keep in English (the journals'
// refusals, the online-AI notes), each written once with its Vietnamese (RecordedText). A text is
// never translated piece by piece: one the tables do not hold is shown as it is.
namespace kivo {

// A short label (page, category, status, tool, period, reason): the Vietnamese label of the whole
// text, or the text unchanged.
QString kivoVietnamese(const QString& text);

// A message: the whole-text label when there is one; the Vietnamese of a text a record keeps in
// English, whole (the name it carries kept as it is; the provider's refusal by what its status
// means); otherwise the text unchanged, as every message the engine makes is already Vietnamese.
QString kivoMessageVietnamese(const QString& text);

} // namespace kivo
