#pragma once

#include "core/base/errors.h"

#include <QString>

#include <functional>

namespace kivo::testing {

// The user-facing text of what the action throws; empty when it throws nothing.
inline QString thrownText(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return errorText(error);
    }
    return {};
}

} // namespace kivo::testing
