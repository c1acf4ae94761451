#pragma once

#include <QString>

#include <vector>

namespace kivo {

// One companion the user can choose as the mascot. The 3D shape of a companion is named by its id
// (every id but the classic one).
struct CompanionBuddyInfo {
    QString id;
    QString name;
    QString emoji;
    QString tagline;
    QString defaultColor; // hexadecimal colour text

    bool isClassic2D() const { return id == QStringLiteral("classic_kivo"); }
};

// The eight companions, in the order they are offered.
const std::vector<CompanionBuddyInfo>& allCompanionBuddies();

// The emoji the sidebar shows for the stored companion id: "alien" is an older name of the classic
// companion, and an id no companion has shows a seedling.
QString sidebarCompanionEmoji(const QString& storedType);

} // namespace kivo
