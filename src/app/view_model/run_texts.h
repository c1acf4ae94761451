#pragma once

#include <QString>

namespace kivo::RunTexts {

// What a run that completed none of its moves says: why, when the engine gave no issue of its own.
inline QString nothingMoved() {
    return QStringLiteral("Chưa chuyển được tệp. Hãy quét lại.");
}

} // namespace kivo::RunTexts
