#include "core/translation/translation.h"

#include "core/ai/ai_notes.h"
#include "core/translation/translation_tables.h"

#include <QHash>

#include <optional>
#include <vector>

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

// A recorded text that carries a name: what stands before and after it, in either language.
struct NamedText {
    QString before;
    QString after;
    QString shownBefore;
    QString shownAfter;
};

struct RecordedIndex {
    QHash<QString, QString> whole;
    std::vector<NamedText> named;
};

const RecordedIndex& recordedIndex() {
    static const RecordedIndex index = [] {
        static const QString name = QStringLiteral("%1");
        RecordedIndex built;
        for (const auto& [recorded, shown] : translation_tables::recordedTexts()) {
            const qsizetype at = recorded.indexOf(name);
            if (at < 0) {
                built.whole.insert(recorded, shown);
                continue;
            }
            const qsizetype shownAt = shown.indexOf(name);
            built.named.push_back({recorded.left(at), recorded.mid(at + name.size()), shown.left(shownAt),
                                   shown.mid(shownAt + name.size())});
        }
        return built;
    }();
    return index;
}

// The Vietnamese of a text a record keeps in English, whole; none for any other text.
std::optional<QString> recorded(const QString& text) {
    const RecordedIndex& index = recordedIndex();
    if (const auto found = index.whole.constFind(text); found != index.whole.constEnd()) {
        return *found;
    }
    for (const NamedText& named : index.named) {
        if (text.size() > named.before.size() + named.after.size() && text.startsWith(named.before) &&
            text.endsWith(named.after)) {
            const qsizetype length = text.size() - named.before.size() - named.after.size();
            return named.shownBefore + text.mid(named.before.size(), length) + named.shownAfter;
        }
    }
    if (const std::optional<int> status = AINotes::rejectedStatus(text)) {
        return AINotes::rejected(*status).shown;
    }
    return std::nullopt;
}

} // namespace

QString kivoVietnamese(const QString& text) {
    return label(text).value_or(text);
}

QString kivoMessageVietnamese(const QString& text) {
    if (auto found = label(text)) {
        return *found;
    }
    return recorded(comparable(text)).value_or(text);
}

} // namespace kivo
