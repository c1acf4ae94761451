/*
 * Maps the kind of a finished action to the fixed heading on its feedback card; a value outside
 * the four kinds gives an empty string.
 */
#include "app/kivo_action_feedback.h"

namespace kivo {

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
    return {};
}

} // namespace kivo
