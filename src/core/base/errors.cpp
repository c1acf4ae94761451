/*
 * Builds the two error types with their texts made up front, and turns a caught exception into
 * text by its dynamic type. Each error owns its UTF-8 copy because what() hands out a bare pointer
 * that must live as long as the error. Exceptions of other standard types fall through to their
 * own what().
 */
#include "core/base/errors.h"

#include "core/base/sys_calls.h"
#include "core/base/system_error_texts.h"

#include <cerrno>

namespace kivo {

KivoError::KivoError(QString message)
    : message_(std::move(message)), recorded_(message_), utf8_(message_.toStdString()) {}

KivoError::KivoError(RecordedText text)
    : message_(std::move(text.shown)), recorded_(std::move(text.recorded)), utf8_(message_.toStdString()) {}

SystemError::SystemError(int code, QString subject)
    : SystemError(code, std::move(subject), code == ENOSPC && sys::lastCallFoundNoFreeInodes()) {}

// Calling reason() here relies on code_ and noFreeInodes_ being declared, and so set, before
// description_.
SystemError::SystemError(int code, QString subject, bool noFreeInodes)
    : code_(code), noFreeInodes_(noFreeInodes), subject_(std::move(subject)),
      description_(subject_.isEmpty() ? reason() : subject_ + QStringLiteral(": ") + reason()),
      utf8_(description_.toStdString()) {}

QString SystemError::reason() const {
    return noFreeInodes_ ? SystemErrorTexts::noFreeInodes() : SystemErrorTexts::reason(code_);
}

SystemError SystemError::naming(const QString& subject) const {
    // Passes the stored inode finding on, since asking again could reflect a later call.
    return subject_.isEmpty() ? SystemError(code_, subject, noFreeInodes_) : *this;
}

void throwSystemError() {
    // Reads errno as it stands, so nothing that may change it can come between the failed call and
    // this one.
    throw SystemError(errno);
}

QString errorText(const std::exception& error) {
    if (auto kivo = dynamic_cast<const KivoError*>(&error)) {
        return kivo->message();
    }
    if (auto system = dynamic_cast<const SystemError*>(&error)) {
        return system->description();
    }
    return QString::fromUtf8(error.what());
}

QString errorText(const std::exception& error, const QString& subject) {
    if (auto system = dynamic_cast<const SystemError*>(&error)) {
        return system->naming(subject).description();
    }
    return errorText(error);
}

RecordedText recordedText(const std::exception& error, const QString& subject) {
    if (auto kivo = dynamic_cast<const KivoError*>(&error)) {
        return {kivo->recorded(), kivo->message()};
    }
    return RecordedText::asShown(errorText(error, subject));
}

QString errorText(std::exception_ptr error) {
    try {
        // Rethrowing is how the held type becomes known; the pointer must not be null.
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        return SystemErrorTexts::unknownFailure();
    }
}

} // namespace kivo
