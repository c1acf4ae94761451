/*
 * Gives a finished action's kind its card heading and its text name, and reads that name back
 * through the same table, so the two directions cannot disagree.
 */
#include "app/view_model/kivo_action_feedback.h"

#include <array>
#include <utility>

namespace kivo {

namespace {

using Kind = KivoActionFeedback::Kind;

// A new kind needs a row here and a larger array size; without its row, kindName() returns empty
// text.
constexpr std::array<std::pair<Kind, const char*>, 4> kindNames{{
    {Kind::trash, "trash"},
    {Kind::rename, "rename"},
    {Kind::move, "move"},
    {Kind::undo, "undo"},
}};

} // namespace

QString KivoActionFeedback::title() const {
    switch (kind) {
    case Kind::trash:
        return QStringLiteral("Đã vào Thùng rác");
    case Kind::rename:
        return QStringLiteral("Tên mới, gọn rồi!");
    case Kind::move:
        return QStringLiteral("Về đúng chỗ rồi!");
    case Kind::undo:
        return QStringLiteral("Đã đưa về như cũ");
    }
    // Reached only when `kind` holds none of the four enumerators.
    return {};
}

QString KivoActionFeedback::kindName() const {
    for (const auto& [value, name] : kindNames) {
        if (value == kind) {
            return QString::fromLatin1(name);
        }
    }
    return {};
}

std::optional<Kind> actionFeedbackKind(const QString& name) {
    for (const auto& [value, text] : kindNames) {
        // The comparison is exact and case-sensitive: "undo" gives Kind::undo, while "Undo" gives
        // none.
        if (name == QLatin1String(text)) {
            return value;
        }
    }
    return std::nullopt;
}

} // namespace kivo

#include "moc_kivo_action_feedback.cpp"
