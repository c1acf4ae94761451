#pragma once

#include <QString>

// The engine and the stored records speak English; the interface shows Vietnamese. A text is
// translated at the moment it is shown and stays English wherever it is kept.
namespace kivo {

// A short label (page, category, status, tool, period, reason): the Vietnamese label of the whole
// text, or the text unchanged.
QString kivoVietnamese(const QString& text);

// A sentence (engine message, error, problem, note): the whole-text label when there is one; the
// provider's refusal of an online-AI request by what its status means; otherwise the plan summary
// rewritten, then every known fragment replaced in table order.
QString kivoMessageVietnamese(const QString& text);

} // namespace kivo
