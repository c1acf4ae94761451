#pragma once

#include "core/base/errors.h"

#include <QString>

namespace kivo::testing {

// The message of the KivoError that `check` throws, or the empty text when it returns: lets a table
// of cases hold accepted and refused inputs side by side.
template <class Check>
QString refusal(Check check) {
    try {
        check();
    } catch (const KivoError& error) {
        return error.message();
    }
    return {};
}

} // namespace kivo::testing
