#include "core/base/file_manager_order.h"

namespace kivo::FileManagerOrder {

QLocale locale() {
    const QLocale system;
    return system.language() == QLocale::C ? QLocale(QLocale::English) : system;
}

QCollator collator() {
    QCollator collator{locale()};
    collator.setNumericMode(true);
    // Case-sensitive is the collation's full strength: case and width come after letters and marks,
    // so they only ever decide between names equal in everything else.
    collator.setCaseSensitivity(Qt::CaseSensitive);
    return collator;
}

} // namespace kivo::FileManagerOrder
