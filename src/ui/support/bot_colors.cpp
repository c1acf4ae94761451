/*
 * Reads colour texts through BotColor::fromText for both calls, so they agree on which texts are
 * colours.
 */
#include "ui/support/bot_colors.h"

namespace kivo {

BotColorValue BotColors::parse(const QString& text) const {
    return BotColorValue(BotColor::fromText(text));
}

QColor BotColors::display(const QString& text) const {
    const auto color = BotColor::fromText(text);
    return color ? color->color() : QColor();
}

} // namespace kivo

#include "moc_bot_colors.cpp"
