#pragma once

namespace kivo {

// The entry that starts the program when the user logs in.
class LoginItem {
public:
    virtual ~LoginItem() = default;

    // True only when the entry exists and is switched on, whichever copy of the program it starts (an
    // installed one, a build tree's); an entry that cannot be read counts as off.
    virtual bool enabled() const = 0;
    // True when the entry is the one registerItem writes now, for this program; one an older version
    // or another copy wrote differs.
    virtual bool current() const = 0;
    // These throw KivoError or SystemError when the entry cannot be changed; errorText() gives the
    // description.
    virtual void registerItem() = 0;
    virtual void unregisterItem() = 0;
};

} // namespace kivo
