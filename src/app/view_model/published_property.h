#pragma once

// The published properties of the view model. Every assignment is announced, an equal value included:
// views refresh on it and the UI session is saved on it, so a setter never compares before it
// notifies. The trailing arguments are the initial value (none: the type's default).
//
// Each macro leaves the class in its private section.

#include <utility>

// Views read it; only the view model writes it.
#define KIVO_PUBLISHED(Type, name, setter, ...)                                                                        \
    Q_PROPERTY(Type name READ name NOTIFY name##Changed)                                                               \
public:                                                                                                                \
    const Type& name() const {                                                                                         \
        return name##_;                                                                                                \
    }                                                                                                                  \
    Q_SIGNAL void name##Changed();                                                                                     \
                                                                                                                       \
private:                                                                                                               \
    void setter(Type value) {                                                                                          \
        name##_ = std::move(value);                                                                                    \
        Q_EMIT name##Changed();                                                                                        \
    }                                                                                                                  \
    Type name##_ {                                                                                                     \
        __VA_ARGS__                                                                                                    \
    }

// Views write it as well; `then` runs after every assignment has been announced.
#define KIVO_WRITABLE_THEN(Type, name, setter, then, ...)                                                              \
    Q_PROPERTY(Type name READ name WRITE setter NOTIFY name##Changed)                                                  \
public:                                                                                                                \
    const Type& name() const {                                                                                         \
        return name##_;                                                                                                \
    }                                                                                                                  \
    void setter(Type value) {                                                                                          \
        name##_ = std::move(value);                                                                                    \
        Q_EMIT name##Changed();                                                                                        \
        then;                                                                                                          \
    }                                                                                                                  \
    Q_SIGNAL void name##Changed();                                                                                     \
                                                                                                                       \
private:                                                                                                               \
    Type name##_ {                                                                                                     \
        __VA_ARGS__                                                                                                    \
    }

#define KIVO_WRITABLE(Type, name, setter, ...) KIVO_WRITABLE_THEN(Type, name, setter, (void)0, __VA_ARGS__)

// An optional text: the view model reads and writes it as such, views read it as a Notice. The setter
// is `access`; the other macros below name the two choices.
#define KIVO_NOTICE_WITH(access, name, setter)                                                                         \
    Q_PROPERTY(kivo::Notice name READ name##Notice NOTIFY name##Changed)                                               \
public:                                                                                                                \
    const std::optional<QString>& name() const {                                                                       \
        return name##_;                                                                                                \
    }                                                                                                                  \
    kivo::Notice name##Notice() const {                                                                                \
        return kivo::Notice(name##_);                                                                                  \
    }                                                                                                                  \
    Q_SIGNAL void name##Changed();                                                                                     \
                                                                                                                       \
    access:                                                                                                            \
    void setter(std::optional<QString> value) {                                                                        \
        name##_ = std::move(value);                                                                                    \
        Q_EMIT name##Changed();                                                                                        \
    }                                                                                                                  \
                                                                                                                       \
private:                                                                                                               \
    std::optional<QString> name##_

// Views read it; only the view model writes it.
#define KIVO_NOTICE(name, setter) KIVO_NOTICE_WITH(private, name, setter)
// Others write it as well.
#define KIVO_WRITABLE_NOTICE(name, setter) KIVO_NOTICE_WITH(public, name, setter)

// Part of the UI session: every assignment is followed by a checkpoint.
#define KIVO_SAVED(Type, name, setter, ...) KIVO_WRITABLE_THEN(Type, name, setter, checkpoint(), __VA_ARGS__)
