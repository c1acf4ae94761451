/*
 * Passes the views' calls on to the program's translation, byte-count, icon and feedback functions
 * and keeps no state of its own. What it adds is the conversion of QML's loose numbers, colours
 * and strings into values those functions can take.
 */
#include "ui/support/ui_singletons.h"

#include "app/view_model/kivo_action_feedback.h"
#include "core/text/byte_count.h"
#include "core/translation/translation.h"
#include "render/icon_names.h"

#include <cstdint>
#include <limits>

namespace kivo {

QString Translator::kivoVietnamese(const QString& text) const {
    return kivo::kivoVietnamese(text);
}

QString Translator::kivoMessageVietnamese(const QString& text) const {
    return kivo::kivoMessageVietnamese(text);
}

QString Translator::fileText(double bytes) const {
    // Written as a negation so that NaN, which fails every comparison, ends up here too and never
    // reaches the cast below.
    if (!(bytes > 0)) {
        return ByteCount::fileText(0);
    }
    // 2^64 and above do not fit; the text caps far below anyway.
    constexpr double beyond = 18446744073709551616.0;
    return ByteCount::fileText(bytes >= beyond ? std::numeric_limits<std::uint64_t>::max() : std::uint64_t(bytes));
}

QUrl Icons::source(const QString& symbol, const QColor& color, bool shaded) const {
    // '#' would start a URL fragment: the colour travels percent-encoded, alpha included.
    const QColor tint = color.isValid() ? color : QColor(Qt::black);
    // Opaque red, for example, travels as %23ffff0000.
    return QUrl("image://icon/" + symbol + "?color=" + QUrl::toPercentEncoding(tint.name(QColor::HexArgb)) +
                (shaded ? "&shade=1" : ""));
}

QString Icons::fileName(const QString& symbol) const {
    return iconFileName(symbol);
}

QString ActionFeedback::title(const QString& kind) const {
    const auto known = actionFeedbackKind(kind);
    if (!known) {
        return {};
    }
    // A default feedback is enough, as only its kind is set before the heading is asked for.
    KivoActionFeedback feedback;
    feedback.kind = *known;
    return feedback.title();
}

} // namespace kivo

#include "moc_ui_singletons.cpp"
