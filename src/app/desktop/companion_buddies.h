#pragma once

#include "render/mascot/bot_avatar_types.h"

#include <QObject>
#include <QString>

#include <optional>
#include <vector>

namespace kivo {

// One companion the user can choose as the mascot. Every id but the classic one is also the raw value
// of its 3D shape, so a stored id reads directly as a shape.
struct CompanionBuddyInfo {
    Q_GADGET
    Q_PROPERTY(QString id MEMBER id)
    // The shape's raw value, empty for the classic companion.
    Q_PROPERTY(QString type READ typeText)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QString emoji MEMBER emoji)
    Q_PROPERTY(QString tagline MEMBER tagline)
    Q_PROPERTY(QString defaultColor MEMBER defaultColor)
    Q_PROPERTY(bool isClassic2D READ isClassic2D)

public:
    QString id;
    std::optional<BotAvatarType> type; // none for the classic companion, which has only the 2D look
    QString name;
    QString emoji;
    QString tagline;
    QString defaultColor; // hexadecimal colour text

    bool isClassic2D() const { return id == QStringLiteral("classic_kivo"); }
    QString typeText() const { return type ? json::rawValue(*type) : QString(); }
    bool operator==(const CompanionBuddyInfo&) const = default;
};

// The eight companions, in the order they are offered.
const std::vector<CompanionBuddyInfo>& allCompanionBuddies();

// The emoji the sidebar shows for the stored companion id: "alien" is an older name of the classic
// companion, and an id no companion has shows a seedling.
QString sidebarCompanionEmoji(const QString& storedType);

} // namespace kivo
