#pragma once

#include <QString>

#include <exception>
#include <string>

namespace kivo {

// The program's one user-facing error: its message is exactly the text the user sees (or that an
// interface translates when showing it), and also its description.
class KivoError : public std::exception {
public:
    explicit KivoError(QString message);
    const QString& message() const { return message_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    std::string utf8_;
};

// A failed system call, carrying errno and the system's own description of it.
class SystemError : public std::exception {
public:
    explicit SystemError(int code);
    int code() const { return code_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    int code_;
    QString description_;
    std::string utf8_;
};

// A long piece of work stopped because its caller no longer wants the answer. Deliberately neither a
// KivoError nor a SystemError: callers show no failure for it, so they must be able to tell it apart.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "Cancelled."; }
};

// Throws SystemError for the current errno.
[[noreturn]] void throwSystemError();

// The text made from an error: a KivoError's message, a system error's description, otherwise what().
QString errorText(const std::exception& error);
QString errorText(std::exception_ptr error);

} // namespace kivo
