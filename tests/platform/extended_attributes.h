#pragma once

#include "core/base/file_path.h"

#include <QByteArray>

#include <gtest/gtest.h>

#include <sys/xattr.h>

#include <cerrno>
#include <optional>

namespace kivo::testing {

// An extended attribute written or read by path, as another program on the desktop would.
inline void setAttribute(const FilePath& path, const char* name, const QByteArray& value) {
    ASSERT_EQ(::setxattr(path.nativeBytes().c_str(), name, value.constData(), static_cast<size_t>(value.size()), 0), 0)
        << name << ": " << errno;
}

inline void removeAttribute(const FilePath& path, const char* name) {
    ASSERT_EQ(::removexattr(path.nativeBytes().c_str(), name), 0) << name << ": " << errno;
}

// None when the item has no such attribute.
inline std::optional<QByteArray> attribute(const FilePath& path, const char* name) {
    QByteArray value(4096, '\0');
    const ssize_t size = ::getxattr(path.nativeBytes().c_str(), name, value.data(), static_cast<size_t>(value.size()));
    if (size < 0) return std::nullopt;
    value.truncate(size);
    return value;
}

// Whether the folder's file system keeps user attributes (some do not, tmpfs before Linux 6.6).
inline bool keepsUserAttributes(const FilePath& folder) {
    const char* probe = "user.kivo.probe";
    if (::setxattr(folder.nativeBytes().c_str(), probe, "1", 1, 0) != 0) return false;
    ::removexattr(folder.nativeBytes().c_str(), probe);
    return true;
}

} // namespace kivo::testing
