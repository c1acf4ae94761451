#include "ui/support/ui_singletons.h"

#include "core/text/translation.h"
#include "ui/support/icon_names.h"

namespace kivo {

QString Translator::kivoVietnamese(const QString& text) const { return kivo::kivoVietnamese(text); }

QString Translator::kivoMessageVietnamese(const QString& text) const { return kivo::kivoMessageVietnamese(text); }

QUrl Icons::source(const QString& symbol, const QColor& color) const {
    // '#' would start a URL fragment: the colour travels percent-encoded, alpha included.
    const QColor tint = color.isValid() ? color : QColor(Qt::black);
    return QUrl("image://icon/" + symbol + "?color=" + QUrl::toPercentEncoding(tint.name(QColor::HexArgb)));
}

QString Icons::fileName(const QString& symbol) const { return iconFileName(symbol); }

} // namespace kivo
