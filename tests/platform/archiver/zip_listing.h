#pragma once

#include "core/base/file_path.h"

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QStringList>
#include <QtEndian>

#include <cstdint>
#include <vector>

namespace kivo::testing {

// The entry names bsdtar lists for an archive, in archive order. Under any other locale than a UTF-8
// one it would print the names escaped.
inline QStringList archiveEntries(const FilePath& archive) {
    QProcess lister;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(QStringLiteral("LC_ALL"), QStringLiteral("C.UTF-8"));
    lister.setProcessEnvironment(environment);
    lister.start(QStringLiteral("/usr/bin/bsdtar"), {QStringLiteral("-tf"), archive.path()});
    lister.waitForFinished(-1);
    QStringList names = QString::fromUtf8(lister.readAllStandardOutput()).split(u'\n', Qt::SkipEmptyParts);
    return names;
}

// The exit status of `unzip -t`, which reads every entry and checks its CRC.
inline int unzipTest(const FilePath& archive) {
    QProcess unzip;
    unzip.start(QStringLiteral("/usr/bin/unzip"), {QStringLiteral("-tq"), archive.path()});
    unzip.waitForFinished(-1);
    return unzip.exitStatus() == QProcess::NormalExit ? unzip.exitCode() : -1;
}

// One entry of a ZIP's central directory: its general-purpose flags (bit 11 tells readers that the
// name is UTF-8), its compression method (0 stored, 8 deflated) and its name's bytes as stored.
struct CentralEntry {
    std::uint16_t flags = 0;
    std::uint16_t method = 0;
    QByteArray name;
};

// The central directory of a small ZIP (no Zip64 end record), read straight from the bytes.
inline std::vector<CentralEntry> centralDirectory(const QByteArray& zip) {
    const auto u16 = [&](qsizetype at) { return qFromLittleEndian<std::uint16_t>(zip.constData() + at); };
    const auto u32 = [&](qsizetype at) { return qFromLittleEndian<std::uint32_t>(zip.constData() + at); };
    const qsizetype end = zip.lastIndexOf(QByteArray("PK\x05\x06", 4));
    std::vector<CentralEntry> entries;
    if (end < 0 || end + 22 > zip.size()) return entries;
    const std::uint16_t count = u16(end + 10);
    qsizetype at = u32(end + 16);
    for (std::uint16_t i = 0; i < count && at + 46 <= zip.size() && u32(at) == 0x02014b50; ++i) {
        entries.push_back(CentralEntry{u16(at + 8), u16(at + 10), zip.mid(at + 46, u16(at + 28))});
        at += 46 + u16(at + 28) + u16(at + 30) + u16(at + 32);
    }
    return entries;
}

} // namespace kivo::testing
