#include "core/base/crc32c.h"
#include "core/base/errors.h"
#include "core/base/file_system_number.h"
#include "core/base/instant.h"
#include "core/base/system_error_texts.h"
#include "core/base/utf8.h"
#include "core/base/uuid.h"

#include <QStringDecoder>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <string>

using namespace kivo;

TEST(Instant, ConvertsTimespecToSecondsSince2001) {
    EXPECT_DOUBLE_EQ(Instant::fromTimespec({978307200, 0}).seconds, 0.0);
    EXPECT_DOUBLE_EQ(Instant::fromTimespec({978307290, 250000000}).seconds, 90.25);
    EXPECT_DOUBLE_EQ(Instant::fromTimespec({0, 0}).seconds, -978307200.0);
    EXPECT_DOUBLE_EQ(Instant{90.25}.unixSeconds(), 978307290.25);
}

TEST(Uuid, TextIsUpperCaseAndParsingIsStrict) {
    const auto id = *parseUuid("0f8fad5b-d9cb-469f-a165-70867728950e");
    EXPECT_EQ(uuidText(id), "0F8FAD5B-D9CB-469F-A165-70867728950E");
    EXPECT_EQ(parseUuid(uuidText(id)), id);
    for (const char* bad : {"", "{0F8FAD5B-D9CB-469F-A165-70867728950E}", "0F8FAD5BD9CB469FA16570867728950E",
                            "0F8FAD5B-D9CB-469F-A165-70867728950G", "0F8FAD5B-D9CB-469F-A16-570867728950E"}) {
        EXPECT_FALSE(parseUuid(bad)) << bad;
    }
}

// The published check values of CRC-32C (RFC 3720, appendix B.4).
TEST(Crc32c, GivesThePublishedCheckValues) {
    const std::pair<QByteArray, std::uint32_t> cases[] = {
        {"", 0x00000000},
        {"123456789", 0xE3069283},
        {QByteArray(32, '\0'), 0x8A9136AA},
        {QByteArray(32, '\xFF'), 0x62A8AB43},
    };
    for (const auto& [bytes, expected] : cases) {
        EXPECT_EQ(crc32c(bytes), expected) << bytes.toHex().toStdString();
    }
}

TEST(Utf8, RefusesInvalidSequencesInsteadOfReplacingThem) {
    EXPECT_EQ(decodeStrictUtf8("b\xE1\xBA\xA3n"), QString::fromUtf8("bản"));
    EXPECT_EQ(decodeStrictUtf8("\xEF\xBB\xBFx")->size(), 2) << "a leading BOM is part of the name";
    for (const char* bad : {"\xFF", "a\xC3", "\xC0\xAF", "\xED\xA0\x80", "\xE1\xBA"}) {
        EXPECT_FALSE(decodeStrictUtf8(bad)) << bad;
    }
}

// The decoder refuses exactly what Qt's own strict decoding refuses, and gives the same text for the
// rest: every sequence of one and two bytes, also between runs of ASCII, and longer ones with every
// second byte and the later ones at each edge of the continuation range.
TEST(Utf8, AgreesWithQtsDecoderOnEverySequence) {
    const auto qt = [](const std::string& bytes) -> std::optional<QString> {
        QStringDecoder decoder(QStringDecoder::Utf8,
                               QStringDecoder::Flag::Stateless | QStringDecoder::Flag::ConvertInitialBom);
        QString text = decoder.decode(QByteArrayView(bytes.data(), qsizetype(bytes.size())));
        if (decoder.hasError()) return std::nullopt;
        return text;
    };
    const auto check = [&](const std::string& bytes) {
        const std::optional<QString> expected = qt(bytes);
        ASSERT_EQ(decodeStrictUtf8(bytes), expected) << QByteArray::fromStdString(bytes).toHex().toStdString();
    };
    std::string bytes;
    for (int first = 0; first < 256; ++first) {
        check(bytes = {char(first)});
        for (int second = 0; second < 256; ++second) {
            check(bytes = {char(first), char(second)});
            // Also among runs of ASCII, which are read eight bytes at a time.
            check("eight ch" + bytes + "ars long" + bytes);
            if (first < 0xE0) continue;
            for (const int third : {0x00, 0x7F, 0x80, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF}) {
                check(bytes = {char(first), char(second), char(third)});
                if (first < 0xF0) continue;
                for (const int fourth : {0x00, 0x7F, 0x80, 0x9F, 0xA0, 0xBF, 0xC0, 0xFF}) {
                    check(bytes = {char(first), char(second), char(third), char(fourth)});
                }
            }
        }
    }
    for (const char* text : {"", "plain", "Tài liệu bản cuối.png", "\xF0\x9F\x8E\x89 party", "a\xE1\xBA"}) {
        check(text);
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
