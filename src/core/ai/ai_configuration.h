#pragma once

#include "core/base/json_codec.h"
#include "core/base/uuid.h"

#include <QStringList>

#include <cstdint>

namespace kivo {

// The user's online-AI settings. Every switch starts off: nothing is sent until the user has turned
// the feature on, confirmed the free plan and acknowledged the provider's data use.
struct AIConfiguration {
    static constexpr std::int64_t largestDailyLimit = 50;

    bool enabled = false;
    bool automatic = false;
    bool freeTierConfirmed = false;
    bool dataUseAcknowledged = false;
    std::int64_t dailyLimit = 10;
    // Standardised absolute paths (plain paths, not URLs) of the granted folders whose files may be sent.
    QStringList allowedFolders;
    // Changes with every change of the settings, so a request prepared under older settings is noticed.
    Uuid revision = newUuid();

    bool valid() const { return dailyLimit >= 1 && dailyLimit <= largestDailyLimit; }
    // Whether a request may be offered at all. The automatic mode is a further choice on top of this,
    // so it plays no part here.
    bool ready() const {
        return valid() && enabled && freeTierConfirmed && dataUseAcknowledged && !allowedFolders.isEmpty();
    }

    bool operator==(const AIConfiguration&) const = default;

    static auto jsonFields() {
        using C = AIConfiguration;
        using json::field;
        return std::tuple{field("enabled", &C::enabled),
                          field("automatic", &C::automatic),
                          field("freeTierConfirmed", &C::freeTierConfirmed),
                          field("dataUseAcknowledged", &C::dataUseAcknowledged),
                          field("dailyLimit", &C::dailyLimit),
                          field("allowedFolders", &C::allowedFolders),
                          field("revision", &C::revision)};
    }
};

} // namespace kivo
