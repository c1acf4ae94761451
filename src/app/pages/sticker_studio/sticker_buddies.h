#pragma once

#include "core/stickers/sticker_design.h"
#include "render/mascot/bot_avatar_types.h"

#include <QObject>
#include <QString>
#include <QStringList>

namespace kivo {

class StickerStudio;

// The desk buddies tab: the live avatar of a chosen shape with a mood to try on it, the mascot
// pictures, the emoji companions, and the snap that seats the selected sticker on the folder's tab
// perch. Shape and mood change only the tab's preview; nothing is saved.
class StickerBuddies : public QObject {
    Q_OBJECT

    // Raw values of the mascot's shape and mood; a text that names none changes nothing.
    Q_PROPERTY(QString selectedBotType READ selectedBotType WRITE setSelectedBotType NOTIFY selectedBotTypeChanged)
    Q_PROPERTY(QString selectedBotState READ selectedBotState WRITE setSelectedBotState NOTIFY selectedBotStateChanged)
    // The raw values of every shape and mood, in their order.
    Q_PROPERTY(QStringList botAvatarTypes READ botAvatarTypes CONSTANT)
    Q_PROPERTY(QStringList botAvatarStates READ botAvatarStates CONSTANT)

public:
    explicit StickerBuddies(StickerStudio& studio);

    // The live avatar of a shape (its raw value), a mascot picture by id ("kivo_happy", "kivo_sleepy"),
    // a companion emoji by id; each laid on top and selected. The snap seats the selected sticker on
    // the folder's tab perch; nothing without a selection.
    Q_INVOKABLE void add3DBotBuddy(const QString& type);
    Q_INVOKABLE void addKivoMascotBuddy(const QString& id);
    Q_INVOKABLE void addCompanionBuddy(const QString& id, const QString& emoji);
    Q_INVOKABLE void snapSelectedBuddyToTab();

    QString selectedBotType() const;
    void setSelectedBotType(const QString& type);
    QString selectedBotState() const;
    void setSelectedBotState(const QString& state);
    static QStringList botAvatarTypes();
    static QStringList botAvatarStates();

    // The choices as the mascot's own types.
    BotAvatarType botType() const;
    BotAvatarState botState() const;

    // After every change of the design: what changed is announced.
    void follow(const StickerDesign& before);

Q_SIGNALS:
    void selectedBotTypeChanged();
    void selectedBotStateChanged();

private:
    StickerStudio& studio_;
};

} // namespace kivo
