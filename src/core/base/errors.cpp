#include "core/base/errors.h"

#include <cerrno>
#include <cstring>

namespace kivo {

KivoError::KivoError(QString message) : message_(std::move(message)), utf8_(message_.toStdString()) {}

SystemError::SystemError(int code)
    : code_(code), description_(QString::fromLocal8Bit(std::strerror(code))), utf8_(description_.toStdString()) {}

void throwSystemError() {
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

QString errorText(std::exception_ptr error) {
    try {
        std::rethrow_exception(error);
    } catch (const std::exception& e) {
        return errorText(e);
    } catch (...) {
        return QStringLiteral("Unknown error.");
    }
}

} // namespace kivo
