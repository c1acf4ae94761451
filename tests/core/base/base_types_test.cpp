#include "core/base/crc32c.h"
#include "core/base/errors.h"
#include "core/base/file_system_number.h"
#include "core/base/instant.h"
#include "core/base/system_error_texts.h"
#include "core/base/utf8.h"
#include "core/base/uuid.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

using namespace kivo;

TEST(Instant, ConvertsTimespecToSecondsSince2001) {
    EXPECT_DOUBLE_EQ(Instant::fromTimespec({978307200, 0}).seconds, 0.0);
    EXPECT_DOUBLE_EQ(Instant::fromTimespec({978307290, 250000000}).seconds, 90.25);
    EXPECT_DOUBLE_EQ(Instant::fromTimespec({0, 0}).seconds, -978307200.0);
    EXPECT_DOUBLE_EQ(Instant{90.25}.unixSeconds(), 978307290.25);
}

TEST(Uuid, TextIsUpperCaseAndParsingIsStrict) {
    const auto id = *parseUuid(QStringLiteral("0f8fad5b-d9cb-469f-a165-70867728950e"));
    EXPECT_EQ(uuidText(id), "0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(parseUuid(uuidText(id)), id);
    for (const char* bad :
         {"", "{0F8FAD5B-D9CB-469F-A165-70867728950E}", "0F8FAD5BD9CB469FA16570867728950E",
          "0F8FAD5B-D9CB-469F-A165-70867728950G", "0F8FAD5B-D9CB-469F-A16-570867728950E",
          "0F8FAD5B-D9CB-469F-A165-70867728950\xD9", "0F8FAD5B-D9CB-469F-A165-70867728950\xEF\xBC\x90"}) {
        EXPECT_FALSE(parseUuid(QString::fromUtf8(bad))) << bad;
        EXPECT_FALSE(parseUuidCharacters(bad)) << bad;
    }
    // A character of another script is no digit, even one whose code ends in the byte of one.
    EXPECT_FALSE(parseUuid(QStringLiteral("0F8FAD5B-D9CB-469F-A165-70867728950") + QChar(0x0130)));
}

// Identifiers are read and written by hand for the journal: the same values and texts as Qt's own.
TEST(Uuid, ReadsAndWritesAsQtDoes) {
    for (int i = 0; i < 200; ++i) {
        const Uuid id = newUuid();
        const QString qt = id.toString(QUuid::WithoutBraces);
        const std::array<char, 36> characters = uuidCharacters(id);
        EXPECT_EQ(QString::fromLatin1(characters.data(), 36), qt.toUpper());
        EXPECT_EQ(uuidText(id), qt.toUpper());
        for (const QString& text : {qt, qt.toUpper(), qt.first(18) + qt.sliced(18).toUpper()}) {
            EXPECT_EQ(parseUuid(text), QUuid::fromString(text)) << text.toStdString();
            EXPECT_EQ(parseUuidCharacters(text.toStdString()), id) << text.toStdString();
        }
    }
}

// The published check values of CRC-32C (RFC 3720, appendix B.4), by each kernel.
TEST(Crc32c, GivesThePublishedCheckValues) {
    const std::pair<QByteArray, std::uint32_t> cases[] = {
        {"", 0x00000000},
        {"123456789", 0xE3069283},
        {QByteArray(32, '\0'), 0x8A9136AA},
        {QByteArray(32, '\xFF'), 0x62A8AB43},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(crc32c(bytes), expected) << bytes.toHex().toStdString();
        EXPECT_EQ(crc32c(bytes, Crc32cKernel::portable), expected) << bytes.toHex().toStdString();
    }
}

// The processor's instruction against the portable loop, over every length and alignment of the
// eight-byte steps and their tail.
TEST(Crc32c, TheKernelsAgree) {
    QByteArray bytes(200, Qt::Uninitialized);
    std::uint32_t seed = 12345;
    for (char& byte : bytes) {
        seed = seed * 1103515245 + 12345;
        byte = static_cast<char>(seed >> 16);
    }
    for (qsizetype start = 0; start < 9; ++start) {
        for (qsizetype length = 0; start + length <= bytes.size(); ++length) {
            const QByteArrayView part = QByteArrayView(bytes).sliced(start, length);
            ASSERT_EQ(crc32c(part), crc32c(part, Crc32cKernel::portable)) << start << " " << length;
        }
    }
}

// The decoder is written out for speed; what it accepts and gives must be what Qt's strict decoder
// does, for every sequence of up to two bytes and for longer ones at each byte's edges, alone and
// inside runs of ASCII long enough for the eight-byte steps.
TEST(Utf8, DecodesExactlyAsQtsStrictDecoder) {
    const auto qt = [](const std::string& bytes) -> std::optional<QString> {
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString text = decoder.decode(QByteArrayView(bytes.data(), static_cast<qsizetype>(bytes.size())));
        return decoder.hasError() ? std::nullopt : std::optional(text);
    };
    const int edges[] = {0x00, 0x41, 0x7F, 0x80, 0x8F, 0x90, 0x9F, 0xA0, 0xBF, 0xC0, 0xC2, 0xE0, 0xF0, 0xF4, 0xFF};
    std::vector<std::string> sequences;
    for (int a = 0; a < 256; ++a) {
        for (int b = 0; b < 256; ++b) {
            sequences.push_back({char(a), char(b)});
            if (a < 0xE0) continue;
            for (const int c : edges) {
                sequences.push_back({char(a), char(b), char(c)});
                if (a < 0xF0 || (b != 0x8F && b != 0x90 && b != 0xBF)) continue;
                for (const int d : edges) sequences.push_back({char(a), char(b), char(c), char(d)});
            }
        }
    }
    // Also in two steps, into a text exactly as long as the decoding.
    const auto twoSteps = [](const std::string& bytes) -> std::optional<QString> {
        QString text(utf16Length(bytes), Qt::Uninitialized);
        if (!decodeStrictUtf8(bytes, reinterpret_cast<char16_t*>(text.data()), text.size())) return std::nullopt;
        return text;
    };
    const std::string run = "abcdefghijklmnop";
    for (const std::string& sequence : sequences) {
        for (const std::string& bytes : {sequence, run + sequence + run}) {
            const std::optional<QString> expected = qt(bytes);
            ASSERT_EQ(decodeStrictUtf8(bytes), expected) << QByteArray::fromStdString(bytes).toHex().toStdString();
            ASSERT_EQ(twoSteps(bytes), expected) << QByteArray::fromStdString(bytes).toHex().toStdString();
        }
    }
}

TEST(Utf8, RefusesInvalidSequencesInsteadOfReplacingThem) {
    EXPECT_EQ(decodeStrictUtf8("b\xE1\xBA\xA3n"), QString::fromUtf8("bản"));
    EXPECT_EQ(decodeStrictUtf8("\xEF\xBB\xBFx")->size(), 2) << "a leading BOM is part of the name";
    for (const char* bad : {"\xFF", "a\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xE1\xBA"}) {
        EXPECT_FALSE(decodeStrictUtf8(bad)) << bad;
    }
}

TEST(Errors, TextIsTheMessageOrTheSystemDescription) {
    EXPECT_EQ(errorText(KivoError("Nothing was overwritten.")), "Nothing was overwritten.");
    EXPECT_EQ(errorText(SystemError(ENOENT)), SystemErrorTexts::reason(ENOENT));
    EXPECT_EQ(errorText(std::make_exception_ptr(KivoError("x"))), "x");
    EXPECT_EQ(errorText(std::make_exception_ptr(42)), "Lỗi không xác định");
}

TEST(FileSystemNumber, IsStableForOneFileSystem) {
    const int fd = ::open("/", O_PATH | O_CLOEXEC);
    struct stat info {};
    ASSERT_EQ(::fstat(fd, &info), 0);
    const auto first = fileSystemNumber(fd, info.st_dev);
    EXPECT_EQ(fileSystemNumber(fd, info.st_dev), first);
    EXPECT_NE(first, 0u);
    ::close(fd);
}
