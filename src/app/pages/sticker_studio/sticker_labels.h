#pragma once

#include "core/stickers/sticker_design.h"

#include <QObject>
#include <QString>
#include <QVariantList>

namespace kivo {

class StickerStudio;

// The labels tab: an embossed label of the user's text in a chosen tape colour, the washi tapes and
// the status badges. Each button lays one sticker on top and selects it; nothing is saved, and there is
// no limit on how many a design holds.
class StickerLabels : public QObject {
    Q_OBJECT

    // The next label's text and tape colour.
    Q_PROPERTY(QString dymoInput READ dymoInput WRITE setDymoInput NOTIFY dymoInputChanged)
    Q_PROPERTY(QString dymoColor READ dymoColor WRITE setDymoColor NOTIFY dymoColorChanged)
    // The fixed tables: tapes {name, hex}; washi {name, pattern, text, color}; badges {text, color}.
    Q_PROPERTY(QVariantList dymoColors READ dymoColors CONSTANT)
    Q_PROPERTY(QVariantList washiPresets READ washiPresets CONSTANT)
    Q_PROPERTY(QVariantList badgeTemplates READ badgeTemplates CONSTANT)

public:
    explicit StickerLabels(StickerStudio& studio);

    Q_INVOKABLE void addWashiTape(const QString& pattern, const QString& text);
    Q_INVOKABLE void addBadgeSticker(const QString& text, const QString& color);
    // "Dán nhãn (+)": a label of what the field holds, exactly, or of the project's name when it is
    // empty, in the chosen tape colour. The field and the colour stay as they are.
    Q_INVOKABLE void pasteDymoLabel();

    QString dymoInput() const;
    void setDymoInput(const QString& text);
    QString dymoColor() const;
    void setDymoColor(const QString& color);
    static QVariantList dymoColors();
    static QVariantList washiPresets();
    static QVariantList badgeTemplates();

    // After every change of the design: what changed is announced.
    void follow(const StickerDesign& before);

Q_SIGNALS:
    void dymoInputChanged();
    void dymoColorChanged();

private:
    void addDymoLabel(const QString& text, const QString& colorHex);

    StickerStudio& studio_;
};

} // namespace kivo
