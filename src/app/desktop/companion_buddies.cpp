/*
 * Keeps the fixed table of companion buddies and turns a stored buddy id into the emoji that
 * stands for it. The lookup reads the same table that callers get, so an entry added there is
 * found by its id with no second list to keep in step.
 */
#include "app/desktop/companion_buddies.h"

#include <algorithm>

namespace kivo {

// Built on the first call and then shared, so the returned reference stays good after the call.
// Entries are filled by position, so the order of the values matters. The first entry carries no
// avatar type, so a reader must check for one before using it.
const std::vector<CompanionBuddyInfo>& allCompanionBuddies() {
    static const std::vector<CompanionBuddyInfo> buddies{
        {QStringLiteral(u"classic_kivo"), std::nullopt, QStringLiteral(u"Bé Kivo Nguyên Bản"), QStringLiteral(u"🌱"),
         QStringLiteral(u"Linh vật hoạt hình 2D cổ điển của Kivo — bồng bềnh & thân thuộc"),
         QStringLiteral(u"#087BEA")},
        {QStringLiteral(u"pill"), BotAvatarType::pill, QStringLiteral(u"Capsule Pill"), // Untranslated: a name.
         QStringLiteral(u"💊"), QStringLiteral(u"Viên nhộng tinh gọn 3D, biểu tượng mới của Kivo"),
         QStringLiteral(u"#6366f1")},
        {QStringLiteral(u"cat"), BotAvatarType::cat, QStringLiteral(u"Mèo Cam Lười"), QStringLiteral(u"🐱"),
         QStringLiteral(u"Mèo ngủ gật đồng hành cùng mọi deadline"), QStringLiteral(u"#f59e0b")},
        {QStringLiteral(u"clover"), BotAvatarType::clover, QStringLiteral(u"Cỏ May Mắn"), QStringLiteral(u"🍀"),
         QStringLiteral(u"May mắn, suôn sẻ, không lo mất file"), QStringLiteral(u"#10b981")},
        {QStringLiteral(u"star"), BotAvatarType::star, QStringLiteral(u"Ngôi Sao Sáng"), QStringLiteral(u"⭐"),
         QStringLiteral(u"Tỏa sáng nổi bật cho dự án quan trọng"), QStringLiteral(u"#facc15")},
        {QStringLiteral(u"cloud"), BotAvatarType::cloud, QStringLiteral(u"Mây Bồng Bềnh"), QStringLiteral(u"☁️"),
         QStringLiteral(u"Nhẹ nhàng, thư thái, xua tan căng thẳng"), QStringLiteral(u"#38bdf8")},
        {QStringLiteral(u"droid"), BotAvatarType::droid, QStringLiteral(u"Trợ Lý Droid"), QStringLiteral(u"🤖"),
         QStringLiteral(u"Tự động hóa dọn dẹp siêu nhanh"), QStringLiteral(u"#8b5cf6")},
        {QStringLiteral(u"ghost"), BotAvatarType::ghost, QStringLiteral(u"Bé Ma Cute"), QStringLiteral(u"👻"),
         QStringLiteral(u"Hồn ma dễ thương núp trong folder rác"), QStringLiteral(u"#a855f7")},
    };
    return buddies;
}

QString sidebarCompanionEmoji(const QString& storedType) {
    // The stored id "alien" has no entry of its own and is looked up as "classic_kivo".
    const QString id = storedType == QStringLiteral("alien") ? QStringLiteral("classic_kivo") : storedType;
    const auto& buddies = allCompanionBuddies();
    // The match is exact, case included, and the first entry with the id wins, so ids must stay
    // unique.
    const auto found = std::find_if(buddies.begin(), buddies.end(), [&](const auto& buddy) { return buddy.id == id; });
    // An id outside the table, such as "Cat", gets the same emoji as the classic entry; change
    // both together.
    return found == buddies.end() ? QStringLiteral(u"🌱") : found->emoji;
}

} // namespace kivo

#include "moc_companion_buddies.cpp"
