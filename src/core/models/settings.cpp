/*
 * Rates scores against thresholds, supplies the fixed values of each usage preset and cleans up
 * typed names. The suggested detail word draws on the preset table when the user has set none of
 * their own. No function here changes a setting: callers get values back, or a reference into a
 * table that lives until the program ends.
 */
#include "core/models/settings.h"

#include <QTextBoundaryFinder>

namespace kivo {

ConfidenceState Thresholds::state(std::int64_t score) const {
    if (!valid()) return ConfidenceState::noIdea;
    // The higher limit is tested first, as such a score passes the lower one too. With the
    // defaults, 90 gives ready, 89 and 70 give probably, and 69 gives noIdea.
    if (score >= ready) return ConfidenceState::ready;
    if (score >= probably) return ConfidenceState::probably;
    return ConfidenceState::noIdea;
}

const UsagePresetInfo& UsagePresets::info(UsagePreset preset) {
    // Rows must follow the order of the UsagePreset enumerators, because the enumerator's value is
    // the index.
    static const std::array<UsagePresetInfo, 3> table{{
        {"study",
         QString::fromUtf8("Học tập"),
         "graduationcap.fill",
         {QString::fromUtf8("Bài giảng"), QString::fromUtf8("Bài tập"), QString::fromUtf8("Tài liệu"),
          QString::fromUtf8("Nộp bài")},
         "Toan-BaiTap-Bai1.pdf",
         "Bai"},
        {"design",
         QString::fromUtf8("Thiết kế"),
         "paintpalette.fill",
         {"Social", "Packaging", "Reference", "Export"},
         "QN-Social-Post1.png",
         "Post"},
        {"personal",
         QString::fromUtf8("Cá nhân"),
         "sparkles",
         {QString::fromUtf8("Giấy tờ"), QString::fromUtf8("Ảnh"), QString::fromUtf8("Kế hoạch"),
          QString::fromUtf8("Lưu trữ")},
         "DuLich-LichTrinh-Tep1.pdf",
         "Tep"},
    }};
    return table[static_cast<size_t>(preset)];
}

QString Settings::suggestedNamingDetail() const {
    if (namingDetail) return *namingDetail;
    if (usagePreset) return UsagePresets::info(*usagePreset).detail;
    return QStringLiteral("Tep");
}

namespace {
// Unicode White_Space plus the line and paragraph separators.
bool isWhitespaceOrNewline(char32_t c) {
    switch (c) {
    case 0x09:
    case 0x0A:
    case 0x0B:
    case 0x0C:
    case 0x0D:
    case 0x20:
    case 0x85:
    case 0xA0:
    case 0x1680:
    case 0x2028:
    case 0x2029:
    case 0x202F:
    case 0x205F:
    case 0x3000:
        return true;
    default:
        return c >= 0x2000 && c <= 0x200A;
    }
}
} // namespace

std::optional<QString> Settings::normalizeName(const QString& text) {
    QStringList pieces;
    QString current;
    for (const char32_t c : text.toUcs4()) {
        if (isWhitespaceOrNewline(c)) {
            // The exchange empties current for the next word, so leading or repeated white space
            // finds it empty and adds no piece.
            if (!current.isEmpty()) pieces.append(std::exchange(current, QString()));
        } else {
            current.append(QString::fromUcs4(&c, 1));
        }
    }
    if (!current.isEmpty()) pieces.append(current);
    const QString joined = pieces.join(u' ');
    if (joined.isEmpty()) return std::nullopt;

    QTextBoundaryFinder graphemes(QTextBoundaryFinder::Grapheme, joined);
    int count = 0;
    while (graphemes.toNextBoundary() != -1) {
        // Counts graphemes, not UTF-16 units, so the cut never splits a letter from its combining
        // marks; position() is the UTF-16 offset that left() needs.
        if (++count == 40) {
            return joined.left(graphemes.position());
        }
    }
    return joined;
}

} // namespace kivo
