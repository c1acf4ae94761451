#include "core/base/file_path.h"

#include "core/base/errors.h"
#include "core/base/unicode_text.h"
#include "core/base/utf8.h"

#include <QByteArray>
#include <QVarLengthArray>

#include <algorithm>
#include <array>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kivo {

namespace {

QString standardise(const QString& path) {
    QStringList parts;
    for (const QString& part : path.split(u'/', Qt::SkipEmptyParts)) {
        if (part == u".") {
            continue;
        }
        if (part == u"..") {
            if (!parts.isEmpty()) {
                parts.removeLast();
            }
            continue;
        }
        parts.append(part);
    }
    return u'/' + parts.join(u'/');
}

const char* nextSlash(const char* from, const char* end) {
    const void* slash = std::memchr(from, '/', static_cast<size_t>(end - from));
    return slash ? static_cast<const char*>(slash) : end;
}

const char16_t* nextSlash(const char16_t* from, const char16_t* end) {
    const qsizetype slash = QStringView(from, end - from).indexOf(u'/');
    return slash < 0 ? end : from + slash;
}

// Whether standardise() would give the absolute path back unchanged: the root, or components after
// single slashes, none of them "." or "..", no slash at the end. Most paths are, and need no
// rebuilding. The same of the path's UTF-16 text and of its UTF-8 bytes: the slash and the dot are one
// unit alike in both, and no other character's units are either. Only the slashes are looked at.
template <class Unit>
bool isStandard(const Unit* text, qsizetype size) {
    const Unit* const end = text + size;
    if (size > 1 && end[-1] == '/') {
        return false;
    }
    for (const Unit* slash = size > 1 ? text : end; slash != end; slash = nextSlash(slash + 1, end)) {
        // Never the last unit: what follows starts the next component.
        const Unit* component = slash + 1;
        if (*component == '/') {
            return false;
        }
        const Unit* dots = component;
        while (dots < end && dots - component < 2 && *dots == '.') ++dots;
        if (dots != component && (dots == end || *dots == '/')) {
            return false;
        }
    }
    return true;
}

// What a byte of a file URL's path is to its reader: itself, the start of an escape, or the end of
// the path (a query, a fragment) or a NUL, either of which no stored path holds.
enum class UrlByte : unsigned char { plain, escape, refused };

constexpr std::array<UrlByte, 256> urlByteKinds = [] {
    std::array<UrlByte, 256> kinds{};
    kinds['%'] = UrlByte::escape;
    kinds['?'] = UrlByte::refused;
    kinds['#'] = UrlByte::refused;
    kinds[0] = UrlByte::refused;
    return kinds;
}();

int hexValue(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    return -1;
}

// Characters that stay literal in a file URL path; everything else is escaped as UTF-8 bytes.
bool isUrlPathCharacter(unsigned char c) {
    if ((c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9')) return true;
    switch (c) {
    case '-':
    case '.':
    case '_':
    case '~':
    case '/':
    case '!':
    case '$':
    case '&':
    case '\'':
    case '(':
    case ')':
    case '*':
    case '+':
    case ',':
    case ';':
    case '=':
    case ':':
    case '@':
        return true;
    default:
        return false;
    }
}

} // namespace

FilePath::FilePath() : path_(QStringLiteral("/")) {}

std::optional<FilePath> FilePath::fromPath(const QString& path) {
    if (!path.startsWith(u'/') || path.contains(QChar(u'\0'))) {
        return std::nullopt;
    }
    const auto* text = reinterpret_cast<const char16_t*>(path.constData());
    return FilePath(isStandard(text, path.size()) ? path : standardise(path));
}

FilePath FilePath::absolute(const QString& path) {
    auto result = fromPath(path);
    if (!result) {
        throw KivoError(QStringLiteral("Đường dẫn không đầy đủ: ") + path);
    }
    return *result;
}

std::optional<FilePath> FilePath::fromFileUrl(const QString& text) {
    const QByteArray utf8 = text.toUtf8();
    return fromFileUrlBytes(std::string_view(utf8.constData(), static_cast<size_t>(utf8.size())));
}

std::optional<FilePath> FilePath::fromFileUrlBytes(std::string_view url) {
    std::string_view encoded;
    if (url.starts_with("file:///")) {
        encoded = url.substr(7);
    } else if (url.starts_with("file://localhost/")) {
        encoded = url.substr(16);
    } else {
        return std::nullopt;
    }
    // A journal of years holds hundreds of thousands of these: they are read in one pass, sixteen bytes
    // at a time between escapes where the processor compares as many at once (SSE2, which every x86-64
    // has), into a buffer on the stack for all but the longest, and their path is checked as UTF-8 bytes
    // before they are decoded once.
    QVarLengthArray<char, 256> bytes(static_cast<qsizetype>(encoded.size()));
    char* out = bytes.data();
    const char* in = encoded.data();
    const char* const end = in + encoded.size();
    // An escape's byte, after its '%'; none for an escape cut short or not hexadecimal, or one of NUL.
    const auto escaped = [&]() -> std::optional<char> {
        if (end - in < 3) {
            return std::nullopt;
        }
        const int high = hexValue(in[1]);
        const int low = hexValue(in[2]);
        if ((high | low) <= 0) {
            return std::nullopt;
        }
        in += 3;
        return static_cast<char>(high * 16 + low);
    };
    while (in < end) {
#if defined(__SSE2__)
        // The decoded bytes are never more than the encoded ones, so a whole block stored at `out` stays
        // inside the buffer while it was read inside the URL.
        if (end - in >= 16) {
            const __m128i block = _mm_loadu_si128(reinterpret_cast<const __m128i*>(in));
            const __m128i stops = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('%')), _mm_cmpeq_epi8(block, _mm_set1_epi8('?'))),
                _mm_or_si128(_mm_cmpeq_epi8(block, _mm_set1_epi8('#')), _mm_cmpeq_epi8(block, _mm_setzero_si128())));
            _mm_storeu_si128(reinterpret_cast<__m128i*>(out), block);
            const int found = _mm_movemask_epi8(stops);
            const int plain = found == 0 ? 16 : __builtin_ctz(static_cast<unsigned>(found));
            in += plain;
            out += plain;
            if (found == 0) {
                continue;
            }
        }
#endif
        switch (urlByteKinds[static_cast<unsigned char>(*in)]) {
        case UrlByte::plain:
            *out++ = *in++;
            continue;
        case UrlByte::refused:
            return std::nullopt;
        case UrlByte::escape:
            break;
        }
        const std::optional<char> byte = escaped();
        if (!byte) {
            return std::nullopt;
        }
        *out++ = *byte;
    }
    const qsizetype size = out - bytes.constData();
    std::optional<QString> text = decodeStrictUtf8(std::string_view(bytes.constData(), static_cast<size_t>(size)));
    if (!text) {
        return std::nullopt;
    }
    return FilePath(isStandard(bytes.constData(), size) ? *std::move(text) : standardise(*text));
}

QString FilePath::fileUrl() const {
    return QString::fromLatin1(fileUrlBytes());
}

QByteArray FilePath::fileUrlBytes() const {
    static const char digits[] = "0123456789ABCDEF";
    const QByteArray utf8 = path_.toUtf8();
    // Written into room for the longest URL, each byte escaped, then cut to what it took.
    QByteArray url(7 + 3 * utf8.size(), Qt::Uninitialized);
    char* out = url.data();
    for (const char* prefix = "file://"; *prefix; ++prefix) *out++ = *prefix;
    for (const char ch : utf8) {
        const auto c = static_cast<unsigned char>(ch);
        if (isUrlPathCharacter(c)) {
            *out++ = ch;
        } else {
            *out++ = '%';
            *out++ = digits[c >> 4];
            *out++ = digits[c & 0xF];
        }
    }
    url.truncate(out - url.constData());
    return url;
}

QString FilePath::name() const {
    return isRoot() ? QString() : path_.mid(path_.lastIndexOf(u'/') + 1);
}

QStringView FilePath::nameView() const {
    // Read back from the end by hand: the names are short, and the library's search is made for long texts.
    const QChar* const begin = path_.constData();
    const QChar* start = begin + path_.size();
    while (start != begin && start[-1] != u'/') {
        --start;
    }
    return isRoot() ? QStringView() : QStringView(start, begin + path_.size());
}

FilePath FilePath::parent() const {
    if (isRoot()) {
        return *this;
    }
    const qsizetype slash = path_.lastIndexOf(u'/');
    return FilePath(slash == 0 ? QStringLiteral("/") : path_.left(slash));
}

FilePath FilePath::appending(const QString& relative) const {
    // One plain name, the scan's case for every file it lists, is already standard below a standard path.
    if (!relative.isEmpty() && !relative.contains(u'/') && relative != u"." && relative != u"..") {
        // Made at its length: joined piece by piece, the text would keep the room each step grows
        // it by, nearly as much again as the path, for as long as the path lives (a record for each
        // of a hundred thousand waiting files).
        QString joined;
        joined.reserve(path_.size() + 1 + relative.size());
        joined.append(path_);
        if (!isRoot()) {
            joined.append(u'/');
        }
        joined.append(relative);
        return FilePath(std::move(joined));
    }
    return FilePath(standardise(path_ + u'/' + relative));
}

std::optional<FilePath> FilePath::appendingListedName(std::string_view name) const {
    // What a listing never holds takes the general way, which standardises it.
    if (name.empty() || name == "." || name == ".." || name.find('/') != std::string_view::npos) {
        const std::optional<QString> decoded = decodeStrictUtf8(name);
        return decoded ? std::optional(appending(*decoded)) : std::nullopt;
    }
    const qsizetype separator = isRoot() ? 0 : 1;
    const qsizetype units = utf16Length(name);
    QString path(path_.size() + separator + units, Qt::Uninitialized);
    char16_t* const out =
        std::copy(path_.utf16(), path_.utf16() + path_.size(), reinterpret_cast<char16_t*>(path.data()));
    if (separator) {
        *out = u'/';
    }
    if (!decodeStrictUtf8(name, out + separator, units)) {
        return std::nullopt;
    }
    return FilePath(std::move(path));
}

QStringList FilePath::components() const {
    return path_.split(u'/', Qt::SkipEmptyParts);
}

bool FilePath::isWithin(const FilePath& other) const {
    if (other.isRoot() || *this == other) {
        return true;
    }
    return path_.startsWith(other.path_) && path_.size() > other.path_.size() && path_[other.path_.size()] == u'/';
}

std::strong_ordering FilePath::operator<=>(const FilePath& other) const {
    return UnicodeText::compareCodePoints(path_, other.path_);
}

} // namespace kivo
