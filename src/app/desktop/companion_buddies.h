#pragma once

#include "render/mascot/bot_avatar_types.h"

#include <QString>

#include <optional>
#include <vector>

namespace kivo {

// One companion the user can choose as the mascot. Every id but the classic one is also the raw value
// of its 3D shape, so a stored id reads directly as a shape.
struct CompanionBuddyInfo {
    QString id;
    std::optional<BotAvatarType> type; // none for the classic companion, which has only the 2D look
    QString name;
    QString emoji;
    QString tagline;
    QString defaultColor; // hexadecimal colour text

    bool isClassic2D() const { return id == QStringLiteral("classic_kivo"); }
    bool operator==(const CompanionBuddyInfo&) const = default;
};

// The eight companions, in the order they are offered.
const std::vector<CompanionBuddyInfo>& allCompanionBuddies();

// The emoji the sidebar shows for the stored companion id: "alien" is an older name of the classic
// companion, and an id no companion has shows a seedling.
QString sidebarCompanionEmoji(const QString& storedType);

} // namespace kivo
