#include "core/models/file_record.h"

#include <algorithm>
#include <charconv>
#include <set>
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

Category CategoryRules::infer(QStringView extension) {
    static constexpr std::pair<QStringView, Category> known[] = {
        {u"psd", Category::working},       {u"psb", Category::working},       {u"ai", Category::working},
        {u"sketch", Category::working},    {u"fig", Category::working},       {u"indd", Category::working},
        {u"jpg", Category::exportFolder},  {u"jpeg", Category::exportFolder}, {u"png", Category::exportFolder},
        {u"webp", Category::exportFolder}, {u"svg", Category::exportFolder},  {u"gif", Category::exportFolder},
        {u"tiff", Category::exportFolder}, {u"mp4", Category::exportFolder},  {u"mov", Category::exportFolder},
        {u"zip", Category::assets},        {u"otf", Category::assets},        {u"ttf", Category::assets},
        {u"woff", Category::assets},       {u"woff2", Category::assets},      {u"7z", Category::assets},
    };
    // Every scanned file asks: an ASCII extension, as nearly all are, is lower-cased on the stack. Any
    // other is lower-cased whole, since a few characters outside ASCII lower-case into it.
    constexpr qsizetype longest = 6;
    std::array<char16_t, longest> buffer{};
    QString lowered;
    QStringView lower;
    if (std::all_of(extension.begin(), extension.end(), [](QChar c) { return c.unicode() < 0x80; })) {
        if (extension.size() > longest) return Category::reference;
        std::transform(extension.begin(), extension.end(), buffer.begin(), [](QChar c) {
            return c >= u'A' && c <= u'Z' ? char16_t(c.unicode() + (u'a' - u'A')) : c.unicode();
        });
        lower = QStringView(buffer.data(), extension.size());
    } else {
        lowered = extension.toString().toLower();
        lower = lowered;
    }
    for (const auto& [text, category] : known) {
        if (text == lower) return category;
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
