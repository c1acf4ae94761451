#pragma once

#include "core/base/recorded_text.h"

#include <QString>

#include <exception>
#include <string>
#include <utility>

namespace kivo {

// The program's one user-facing error: its message is exactly the text the user sees, in Vietnamese,
// and also its description. A refusal that a journal records keeps its English form beside it.
class KivoError : public std::exception {
public:
    explicit KivoError(QString message);
    explicit KivoError(RecordedText text);
    const QString& message() const { return message_; }
    // What a record keeps of it: its English form, or the message.
    const QString& recorded() const { return recorded_; }
    const char* what() const noexcept override { return utf8_.c_str(); }

private:
    QString message_;
    QString recorded_;
    std::string utf8_;
};

// A failed system call, carrying errno and, once someone who knows it has said so, the name of the
// file or folder it was about. Its description is what the user reads: that name, ": " and the
// interface's own clause for the errno, never the system's English text.
//
// ENOSPC made right after the file-system seam refused a new file or folder for want of an inode
// (sys::lastCallFoundNoFreeInodes) says so, not that the disk is full.
class SystemError : public std::exception {
public:
    explicit SystemError(int code, QString subject = {});
    int code() const { return code_; }
    const QString& subject() const { return subject_; }
    const QString& description() const { return description_; }
    const char* what() const noexcept override { return utf8_.c_str(); }
    // ENOSPC from a file system with room left but no free inode.
    bool noFreeInodes() const { return noFreeInodes_; }
    // The clause alone, without the name.
    QString reason() const;

    // The same failure naming `subject`, unless it names one already: the innermost caller that knew
    // which item failed knew best.
    SystemError naming(const QString& subject) const;

private:
    SystemError(int code, QString subject, bool noFreeInodes);

    int code_;
    bool noFreeInodes_;
    QString subject_;
    QString description_;
    std::string utf8_;
};

// A long piece of work stopped because its caller no longer wants the answer. Deliberately neither a
// KivoError nor a SystemError: callers show no failure for it, so they must be able to tell it apart.
class Cancelled : public std::exception {
public:
    const char* what() const noexcept override { return "Cancelled."; } // Untranslated: never shown.
};

// Throws SystemError for the current errno.
[[noreturn]] void throwSystemError();

// The text made from an error: a KivoError's message, a system error's description, otherwise what().
QString errorText(const std::exception& error);
QString errorText(std::exception_ptr error);
// The same, a system error naming `subject` when it names nothing yet: for a failure about one file.
QString errorText(const std::exception& error, const QString& subject);
// The error as a record keeps it (KivoError::recorded), otherwise as errorText(error, subject) gives it.
RecordedText recordedText(const std::exception& error, const QString& subject = {});

// Runs `work` and answers what it answers; a SystemError from it that names no file yet leaves naming
// `subject`, the file or folder the caller was working on, so that the text the user reads says which.
template <class Work>
decltype(auto) namingFailures(const QString& subject, Work&& work) {
    try {
        return std::forward<Work>(work)();
    } catch (const SystemError& error) {
        throw error.naming(subject);
    }
}

// Runs `work` where no exception may leave: a slot, a timer, a future's continuation, a job on a
// worker thread. Qt cannot carry an exception through its event loop (the program ends in
// std::terminate), so a KivoError or standard exception from `work` goes to `report` as its text;
// `report` shows it through whatever the caller already has for a failure (an error text, an issue, a
// fallback picture).
template <class Work, class Report>
void reportingFailure(Work&& work, Report&& report) {
    try {
        std::forward<Work>(work)();
    } catch (const std::exception& error) {
        std::forward<Report>(report)(errorText(error));
    }
}

} // namespace kivo
