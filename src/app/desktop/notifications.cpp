/*
 * Constructs the one shared notice board on its first use.
 */
#include "app/desktop/notifications.h"

namespace kivo {

Notifications& Notifications::shared() {
    static Notifications notifications;
    return notifications;
}

} // namespace kivo
