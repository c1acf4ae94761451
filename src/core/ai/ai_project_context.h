#pragma once

#include "core/base/json_codec.h"
#include "core/base/uuid.h"

#include <QString>

namespace kivo {

// A project as it is offered to the model: only its id and name leave the machine.
struct AIProjectContext {
    Uuid id;
    QString name;

    bool operator==(const AIProjectContext&) const = default;

    static auto jsonFields() {
        using json::field;
        return std::tuple{field("id", &AIProjectContext::id), field("name", &AIProjectContext::name)};
    }
};

} // namespace kivo
