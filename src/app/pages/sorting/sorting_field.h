#pragma once

#include <QObject>

#include <utility>

namespace kivo {

// Writes `value` into `field` of a part of the sorting page and announces it by `changed`, only when
// it differs: views rebind on every announcement. True when it changed.
template <class Owner, class T>
bool assignField(Owner& owner, T& field, T value, void (Owner::*changed)()) {
    if (field == value) {
        return false;
    }
    field = std::move(value);
    Q_EMIT(owner.*changed)();
    return true;
}

} // namespace kivo
