#pragma once

#include "app/desktop/user_defaults.h"

#include <QString>

namespace kivo {

// The mascots read the process's own store; each case puts back the companion it found there.
class StoredCompanion {
public:
    explicit StoredCompanion(const QString& id) : before_(UserDefaults::standard().companionType()) {
        UserDefaults::standard().setCompanionType(id);
    }
    ~StoredCompanion() { UserDefaults::standard().setCompanionType(before_); }

private:
    QString before_;
};

} // namespace kivo
