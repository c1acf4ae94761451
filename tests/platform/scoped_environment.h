#pragma once

#include <QByteArray>

#include <ctime>
#include <optional>

namespace kivo::testing {

// Sets one environment variable for the lifetime of the object, then puts back what was there.
class ScopedEnvironment {
public:
    ScopedEnvironment(const char* name, const QByteArray& value) : name_(name) {
        if (qEnvironmentVariableIsSet(name)) saved_ = qgetenv(name);
        qputenv(name, value);
        ::tzset();
    }
    ~ScopedEnvironment() {
        saved_ ? qputenv(name_, *saved_) : qunsetenv(name_);
        ::tzset();
    }
    ScopedEnvironment(const ScopedEnvironment&) = delete;
    ScopedEnvironment& operator=(const ScopedEnvironment&) = delete;

private:
    const char* name_;
    std::optional<QByteArray> saved_;
};

} // namespace kivo::testing
