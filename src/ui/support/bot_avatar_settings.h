#pragma once

// The avatar's two groups of settings as views set them, a field at a time
// (`whirl.strength: 1`, `jump.every: 4`): a field left alone keeps its default.

#include "render/mascot/bot_avatar_types.h"

#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// The halo band (BotAvatarWhirl), off unless given a strength.
class BotAvatarWhirlSetting {
    Q_GADGET
    QML_VALUE_TYPE(botAvatarWhirl)
    Q_PROPERTY(double strength MEMBER strength)
    Q_PROPERTY(double size MEMBER size)
    Q_PROPERTY(double width MEMBER width)
    Q_PROPERTY(double length MEMBER length)
    Q_PROPERTY(double tilt MEMBER tilt)

public:
    double strength = BotAvatarWhirl::off.strength;
    double size = BotAvatarWhirl::off.size;
    double width = BotAvatarWhirl::off.width;
    double length = BotAvatarWhirl::off.length;
    double tilt = BotAvatarWhirl::off.tilt;

    BotAvatarWhirl value() const { return {strength, size, width, length, tilt}; }

    bool operator==(const BotAvatarWhirlSetting&) const = default;
};

// The jumps (BotAvatarJumpConfig); the squash's ease by its raw value, an unknown one keeping the
// default.
class BotAvatarJumpSetting {
    Q_GADGET
    QML_VALUE_TYPE(botAvatarJump)
    Q_PROPERTY(double height MEMBER height)
    Q_PROPERTY(double time MEMBER time)
    Q_PROPERTY(double stretch MEMBER stretch)
    Q_PROPERTY(double squash MEMBER squash)
    Q_PROPERTY(double squashTime MEMBER squashTime)
    Q_PROPERTY(QString squashEase MEMBER squashEase)
    Q_PROPERTY(double clickSquashTime MEMBER clickSquashTime)
    Q_PROPERTY(double spin MEMBER spin)
    Q_PROPERTY(double lean MEMBER lean)
    Q_PROPERTY(double every MEMBER every)
    Q_PROPERTY(double land MEMBER land)

public:
    double height = BotAvatarJumpConfig::defaults.height;
    double time = BotAvatarJumpConfig::defaults.time;
    double stretch = BotAvatarJumpConfig::defaults.stretch;
    double squash = BotAvatarJumpConfig::defaults.squash;
    double squashTime = BotAvatarJumpConfig::defaults.squashTime;
    QString squashEase;
    double clickSquashTime = BotAvatarJumpConfig::defaults.clickSquashTime;
    double spin = BotAvatarJumpConfig::defaults.spin;
    double lean = BotAvatarJumpConfig::defaults.lean;
    double every = BotAvatarJumpConfig::defaults.every;
    double land = BotAvatarJumpConfig::defaults.land;

    BotAvatarJumpConfig value() const;

    bool operator==(const BotAvatarJumpSetting&) const = default;
};

} // namespace kivo
