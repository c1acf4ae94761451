#include "ui/support/bot_colors.h"

namespace kivo {

QVariant BotColors::parse(const QString& text) const {
    const auto color = BotColor::fromText(text);
    return color ? QVariant::fromValue(*color) : QVariant();
}

QColor BotColors::display(const QString& text) const {
    const auto color = BotColor::fromText(text);
    return color ? color->color() : QColor();
}

} // namespace kivo

#include "moc_bot_colors.cpp"
