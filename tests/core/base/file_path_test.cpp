#include "core/base/file_path.h"

#include <gtest/gtest.h>

#include <QStringDecoder>

#include <cctype>
#include <string>
#include <vector>

using kivo::FilePath;

TEST(FilePath, StandardisesLexically) {
    const std::pair<const char*, const char*> cases[] = {
        {"/", "/"},
        {"//a//b/", "/a/b"},
        {"/a/./b/../c", "/a/c"},
        {"/../a", "/a"},
        {"/a/b/..", "/a"},
        {"/.", "/"},
        {"/..", "/"},
        {"/a/.", "/a"},
        {"/a/", "/a"},
        {"/a//b", "/a/b"},
        {"/.a/..b", "/.a/..b"},
        {"/a/...", "/a/..."},
        {"/a./b..", "/a./b.."},
        {"/a/.b/", "/a/.b"},
    };
    for (const auto& [input, expected] : cases) {
        EXPECT_EQ(FilePath::fromPath(QString::fromUtf8(input))->path(), QString::fromUtf8(expected)) << input;
    }
    EXPECT_FALSE(FilePath::fromPath("relative/path"));
    EXPECT_FALSE(FilePath::fromPath(""));
    EXPECT_FALSE(FilePath::fromPath(QStringLiteral("/a") + QChar(u'\0') + QStringLiteral("b")));
    EXPECT_FALSE(FilePath::fromPath(QStringLiteral("/a/") + QChar(u'\0') + QStringLiteral("/")));
}

TEST(FilePath, FileUrlRoundTripsWithPercentEscapes) {
    const auto path = FilePath::absolute(QString::fromUtf8("/home/an/Đồ án/bản 100%#?.txt"));
    const QString url = path.fileUrl();
    EXPECT_EQ(url, "file:///home/an/%C4%90%E1%BB%93%20%C3%A1n/b%E1%BA%A3n%20100%25%23%3F.txt");
    EXPECT_EQ(FilePath::fromFileUrl(url), path);
    EXPECT_EQ(path.fileUrlBytes(), url.toLatin1());
    EXPECT_EQ(FilePath::fromFileUrl("file://localhost/tmp/a%20b/"), FilePath::absolute("/tmp/a b"));
    // Escapes first and last, side by side, and in lower case.
    EXPECT_EQ(FilePath::fromFileUrl("file:///%41b%43%2f%2Fd"), FilePath::absolute("/AbC/d"));
}

// A stored URL is read in one pass over its bytes: it must read exactly as decoding its escapes, then
// its UTF-8 strictly, then standardising the path does, whatever the escapes hold.
TEST(FilePath, ReadsAUrlAsItsDecodedPathReads) {
    const auto decodedPath = [](std::string_view url) -> std::optional<FilePath> {
        const std::string_view prefix = url.starts_with("file://localhost/") ? "file://localhost" : "file://";
        if (!url.starts_with(std::string(prefix) + "/")) return std::nullopt;
        const QByteArray encoded = QByteArray::fromStdString(std::string(url.substr(prefix.size())));
        if (encoded.contains('?') || encoded.contains('#')) return std::nullopt;
        const QByteArray bytes = QByteArray::fromPercentEncoding(encoded);
        for (qsizetype at = encoded.indexOf('%'); at >= 0; at = encoded.indexOf('%', at + 1)) {
            if (at + 2 >= encoded.size() || !std::isxdigit(static_cast<unsigned char>(encoded[at + 1])) ||
                !std::isxdigit(static_cast<unsigned char>(encoded[at + 2]))) {
                return std::nullopt;
            }
        }
        QStringDecoder decoder(QStringDecoder::Utf8, QStringDecoder::Flag::Stateless);
        const QString text = decoder.decode(bytes);
        return decoder.hasError() ? std::nullopt : FilePath::fromPath(text);
    };
    std::vector<std::string> urls = {
        "file:///home/an/T%E1%BA%A3i%20v%E1%BB%81/a.png",
        "file:///home/an/Tải về/a.png",
        "file://localhost/tmp/%C3%A0",
        "file:///a/%2e%2e/b",
        "file:///a/%2E/b",
        "file:///a%2F%2Fb",
        "file:///a/b%2f",
        "file:///a/.%2e",
        "file:///%2e",
        "file:///a%00b",
        "file:///a/%C3",
        "file:///a/%C3%28",
        "file:///a/%ED%A0%80",
        "file:///a/%F4%90%80%80",
        "file:///a/%C3\xA0",
        "file:///a/\xC3%A0",
        "file:///a/%3F%23",
        "file:///a?b",
        "file:///a#b",
        "file:///a/%e1%ba%a2",
        "file:///a/%1",
        "file:///a/%g0",
        "file:///a b/\"q\"/100%25",
        "file:///",
        "file:////",
        "file:///..",
    };
    urls.push_back(std::string("file:///a/\0b", 12));
    for (const std::string& url : urls) {
        EXPECT_EQ(FilePath::fromFileUrlBytes(url), decodedPath(url)) << url;
        // A text holds only what is valid UTF-8: the URL's own bytes, where they are.
        if (QString::fromUtf8(url).toStdString() == url) {
            EXPECT_EQ(FilePath::fromFileUrl(QString::fromUtf8(url)), FilePath::fromFileUrlBytes(url)) << url;
        }
    }
}

TEST(FilePath, RefusesUrlsThatAreNotAbsoluteFileUrls) {
    for (const char* url :
         {"http://x/a", "file:relative", "file://host/a", "/plain/path", "file:///a%2", "file:///a%zz",
          "file:///%FF%FE", "file:///a?query", "file:///a#part", "file:///a%", "file:///%"}) {
        EXPECT_FALSE(FilePath::fromFileUrl(url)) << url;
    }
}

TEST(FilePath, NamesParentsAndContainment) {
    const auto path = FilePath::absolute("/a/b/c.txt");
    EXPECT_EQ(path.name(), "c.txt");
    EXPECT_EQ(path.parent(), FilePath::absolute("/a/b"));
    EXPECT_EQ(FilePath().parent(), FilePath());
    EXPECT_EQ(FilePath::absolute("/a").parent(), FilePath());
    EXPECT_EQ(path.components(), QStringList({"a", "b", "c.txt"}));
    EXPECT_TRUE(path.isWithin(FilePath::absolute("/a")));
    EXPECT_TRUE(path.isWithin(path));
    EXPECT_FALSE(FilePath::absolute("/ab/c").isWithin(FilePath::absolute("/a")));
    EXPECT_EQ(FilePath::absolute("/a").appending("b/../c"), FilePath::absolute("/a/c"));
}

TEST(FilePath, OrdersByCodePointNotUtf16Unit) {
    // U+FF61 sorts before U+1F600 by code point, but after it by UTF-16 unit (0xD83D).
    const auto halfwidth = FilePath::absolute(QString::fromUtf8("/\uFF61"));
    const auto emoji = FilePath::absolute(QString::fromUtf8("/\U0001F600"));
    EXPECT_LT(halfwidth, emoji);
    EXPECT_LT(FilePath::absolute("/a"), FilePath::absolute("/a/b"));
    EXPECT_LT(FilePath::absolute("/B"), FilePath::absolute("/a"));
}

// A listed name is decoded strictly and joined to the folder, as appending() joins its text.
TEST(FilePath, AppendsAListedNameFromItsBytes) {
    const FilePath folder = FilePath::absolute(u"/home/an/Tải về"_qs);
    const struct {
        std::string_view bytes;
        std::optional<QString> path;
    } cases[] = {
        {"b\xE1\xBA\xA3n.png", u"/home/an/Tải về/bản.png"_qs},
        {"\xF0\x9F\x98\x80", u"/home/an/Tải về/\U0001F600"_qs},
        {"bad\xFF.txt", std::nullopt},
        {"a\xC3", std::nullopt},
        {"..", u"/home/an"_qs},
        {"a/b", u"/home/an/Tải về/a/b"_qs},
    };
    for (const auto& c : cases) {
        const std::optional<FilePath> appended = folder.appendingListedName(c.bytes);
        EXPECT_EQ(appended ? std::optional(appended->path()) : std::nullopt, c.path) << c.bytes;
    }
    EXPECT_EQ(FilePath().appendingListedName("etc")->path(), u"/etc"_qs);
    EXPECT_EQ(folder.appendingListedName("b\xE1\xBA\xA3n.png")->nameView(), u"bản.png"_qs);
    EXPECT_TRUE(FilePath().nameView().isEmpty());
}
