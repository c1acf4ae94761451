#pragma once

#include <QObject>
#include <QString>
#include <QStringList>

namespace kivo {

class StickerStudio;

// The four emoji tabs: a click on an emoji of a set lays it on top as a sticker and selects it;
// nothing is saved.
class StickerEmoji : public QObject {
    Q_OBJECT

    // The fixed sets of the tabs "Biểu cảm", "Vibes", "Food" and "Tech & Art".
    Q_PROPERTY(QStringList expressionEmojis READ expressionEmojis CONSTANT)
    Q_PROPERTY(QStringList vibeEmojis READ vibeEmojis CONSTANT)
    Q_PROPERTY(QStringList foodEmojis READ foodEmojis CONSTANT)
    Q_PROPERTY(QStringList techEmojis READ techEmojis CONSTANT)

public:
    explicit StickerEmoji(StickerStudio& studio);

    Q_INVOKABLE void addEmojiSticker(const QString& emoji);

    static QStringList expressionEmojis();
    static QStringList vibeEmojis();
    static QStringList foodEmojis();
    static QStringList techEmojis();

private:
    StickerStudio& studio_;
};

} // namespace kivo
