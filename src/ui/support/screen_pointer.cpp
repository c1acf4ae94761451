/*
 * Caches the pointer's position per frame of the avatars' clock, so callers in the same frame all
 * get one answer.
 */
#include "ui/support/screen_pointer.h"

#include "render/mascot/bot_avatar_clock.h"

#include <QCursor>

#include <optional>
#include <utility>

namespace kivo::ScreenPointer {

namespace {

Source& source() {
    static Source installed;
    return installed;
}

} // namespace

QPoint thisFrame() {
    static std::optional<std::pair<qint64, QPoint>> asked;
    const qint64 frame = BotAvatarClock::shared().frame();
    if (!asked || asked->first != frame) asked = {frame, source() ? source()() : QCursor::pos()};
    return asked->second;
}

void setSource(Source replacement) {
    // A position already read for the current frame stays until the next frame.
    source() = std::move(replacement);
}

} // namespace kivo::ScreenPointer
