#include "core/models/file_record.h"

#include <algorithm>
#include <charconv>
#include <cstdint>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

namespace kivo {

qsizetype extensionDot(QStringView name) {
    const qsizetype dot = name.lastIndexOf(u'.');
    return dot <= 0 ? -1 : dot;
}

NameParts splitName(const QString& name) {
    const qsizetype dot = extensionDot(name);
    if (dot < 0) {
        return NameParts{name, std::nullopt};
    }
    return NameParts{name.left(dot), name.mid(dot + 1)};
}

QString extensionOf(const QString& name) {
    return splitName(name).extension.value_or(QString());
}

QString FileRecord::fileExtension() const {
    return extensionOf(filename()).toLower();
}

namespace {

// Fixed notation without a precision is the shortest form that reads back exactly; the largest
// double takes 309 digits.
constexpr std::size_t decimalRoom = 400;

char* writeExactDecimal(char* out, double value) {
    char* const end = std::to_chars(out, out + decimalRoom - 2, value, std::chars_format::fixed).ptr;
    if (std::find(out, end, '.') != end) {
        return end;
    }
    end[0] = '.';
    end[1] = '0';
    return end + 2;
}

// Everything of a fingerprint after the path: "|device|inode|size|modified".
struct FingerprintNumbers {
    char text[3 * 21 + 1 + decimalRoom];
    std::size_t size = 0;

    explicit FingerprintNumbers(const FileIdentity& identity) {
        char* end = text;
        for (const std::uint64_t number : {identity.device, identity.inode, identity.size}) {
            *end++ = '|';
            end = std::to_chars(end, end + 20, number).ptr;
        }
        *end++ = '|';
        size = std::size_t(writeExactDecimal(end, identity.modified.unixSeconds()) - text);
    }
};

} // namespace

QString exactDecimal(double value) {
    char buffer[decimalRoom];
    return QString::fromLatin1(buffer, writeExactDecimal(buffer, value) - buffer);
}

QString FileRecord::fingerprint() const {
    // Asked for every waiting file at every scan: the numbers are written once, and the text is made
    // in one piece.
    const FingerprintNumbers numbers(identity);
    const QString& path = url.path();
    QString text(path.size() + qsizetype(numbers.size), Qt::Uninitialized);
    QChar* const out = std::copy(path.cbegin(), path.cend(), text.data());
    std::transform(numbers.text, numbers.text + numbers.size, out, [](char c) { return QLatin1Char(c); });
    return text;
}

bool FileRecord::hasFingerprint(QStringView text) const {
    const FingerprintNumbers numbers(identity);
    const QString& path = url.path();
    return text.size() == path.size() + qsizetype(numbers.size) && text.startsWith(path) &&
           text.sliced(path.size()) == QLatin1StringView(numbers.text, qsizetype(numbers.size));
}

namespace {

// An extension of up to eight ASCII characters as one number, lower-cased, a character to a byte;
// none for any other, which no known extension is.
constexpr std::optional<std::uint64_t> asciiKey(std::u16string_view text) {
    if (text.size() > 8) return std::nullopt;
    std::uint64_t key = 0;
    for (const char16_t c : text) {
        if (c >= 0x80) return std::nullopt;
        key = key << 8 | (c >= u'A' && c <= u'Z' ? c + (u'a' - u'A') : c);
    }
    return key;
}

} // namespace

Category CategoryRules::infer(QStringView extension) {
    static constexpr std::pair<std::uint64_t, Category> known[] = {
        {*asciiKey(u"psd"), Category::working},       {*asciiKey(u"psb"), Category::working},
        {*asciiKey(u"ai"), Category::working},        {*asciiKey(u"sketch"), Category::working},
        {*asciiKey(u"fig"), Category::working},       {*asciiKey(u"indd"), Category::working},
        {*asciiKey(u"jpg"), Category::exportFolder},  {*asciiKey(u"jpeg"), Category::exportFolder},
        {*asciiKey(u"png"), Category::exportFolder},  {*asciiKey(u"webp"), Category::exportFolder},
        {*asciiKey(u"svg"), Category::exportFolder},  {*asciiKey(u"gif"), Category::exportFolder},
        {*asciiKey(u"tiff"), Category::exportFolder}, {*asciiKey(u"mp4"), Category::exportFolder},
        {*asciiKey(u"mov"), Category::exportFolder},  {*asciiKey(u"zip"), Category::assets},
        {*asciiKey(u"otf"), Category::assets},        {*asciiKey(u"ttf"), Category::assets},
        {*asciiKey(u"woff"), Category::assets},       {*asciiKey(u"woff2"), Category::assets},
        {*asciiKey(u"7z"), Category::assets},
    };
    // Every scanned file asks: an ASCII extension, as nearly all are, is compared as one number made
    // on the stack. Any other is lower-cased whole first, since a few characters outside ASCII
    // lower-case into it.
    const bool ascii = std::all_of(extension.begin(), extension.end(), [](QChar c) { return c.unicode() < 0x80; });
    const QString lowered = ascii ? QString() : extension.toString().toLower();
    const QStringView text = ascii ? extension : QStringView(lowered);
    const std::optional<std::uint64_t> key = asciiKey(std::u16string_view(text.utf16(), std::size_t(text.size())));
    for (const auto& [knownKey, category] : known) {
        if (key == knownKey) return category;
    }
    return Category::reference;
}

std::optional<Category> CategoryRules::ofFolder(const FilePath& folder, const FilePath& projectFolder) {
    if (folder == projectFolder || !folder.isWithin(projectFolder)) {
        return std::nullopt;
    }
    return json::fromRawValue<Category>(folder.components().at(projectFolder.components().size()));
}

Category CategoryRules::inFolder(const QString& extension, const FilePath& folder, const FilePath& projectFolder) {
    return ofFolder(folder, projectFolder).value_or(infer(extension));
}

bool FileKinds::isPicture(const QString& extension) {
    static const std::set<QString> pictures{"png", "jpg", "jpeg", "webp", "gif", "heic", "tif", "tiff", "bmp", "svg"};
    return pictures.contains(extension.toLower());
}

} // namespace kivo
