#include "core/translation/translation.h"

#include "core/ai/ai_notes.h"
#include "core/translation/translation_tables.h"

#include <QHash>
#include <QRegularExpression>

#include <optional>

namespace kivo {
namespace {

const QHash<QString, QString>& labelIndex() {
    // Built once on first use; thread-safe static initialisation lets any thread translate.
    static const QHash<QString, QString> index = [] {
        const auto& table = translation_tables::labels();
        QHash<QString, QString> built;
        built.reserve(qsizetype(table.size()));
        for (const auto& [english, vietnamese] : table) {
            built.insert(english, vietnamese);
        }
        return built;
    }();
    return index;
}

// Texts that are canonically equivalent count as the same text, so a label typed in decomposed form
// still finds its entry. The tables are written in NFC.
QString comparable(const QString& text) {
    return text.normalized(QString::NormalizationForm_C);
}

std::optional<QString> label(const QString& text) {
    const auto& index = labelIndex();
    const auto found = index.constFind(comparable(text));
    if (found == index.constEnd()) {
        return std::nullopt;
    }
    return *found;
}

} // namespace

QString kivoVietnamese(const QString& text) {
    return label(text).value_or(text);
}

QString kivoMessageVietnamese(const QString& text) {
    if (auto found = label(text)) {
        return *found;
    }
    // The status is part of the provider's refusal, so no fixed fragment matches it: the note is
    // translated whole, by what its status means.
    if (const std::optional<int> status = AINotes::rejectedStatus(text)) {
        for (const auto& [first, last, vietnamese] : translation_tables::rejectedRequestTexts()) {
            if (*status >= first && *status <= last) {
                return vietnamese.arg(*status);
            }
        }
    }
    static const QRegularExpression summary(translation_tables::batchSummaryPattern(),
                                            QRegularExpression::UseUnicodePropertiesOption);
    const QString original = comparable(text);
    QString result = original;
    result.replace(summary, translation_tables::batchSummaryTemplate());
    for (const auto& [english, vietnamese] : translation_tables::messageFragments()) {
        result.replace(english, vietnamese, Qt::CaseSensitive);
    }
    // A message nothing matched is shown exactly as it came, in its own normalisation form.
    return result == original ? text : result;
}

} // namespace kivo
