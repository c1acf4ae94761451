#include "core/operations/journal_reader.h"

#include <QUuid>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <string>

namespace kivo::JournalReader {

namespace {

// Thrown to leave the bytes to the codec; never leaves this file.
struct LeftToTheCodec {};

[[noreturn]] void leave() {
    throw LeftToTheCodec{};
}

// The length of the UTF-8 sequence at `at` when it is one the JSON reader accepts (RFC 3629: no
// overlong forms, no surrogates, nothing past U+10FFFF), or 0.
int sequenceLength(const unsigned char* at, const unsigned char* end) {
    const auto continues = [&](std::ptrdiff_t i, unsigned char low = 0x80, unsigned char high = 0xBF) {
        return at + i < end && at[i] >= low && at[i] <= high;
    };
    const unsigned char lead = at[0];
    if (lead >= 0xC2 && lead <= 0xDF) {
        return continues(1) ? 2 : 0;
    }
    if (lead >= 0xE0 && lead <= 0xEF) {
        const bool second = lead == 0xE0 ? continues(1, 0xA0) : lead == 0xED ? continues(1, 0x80, 0x9F) : continues(1);
        return second && continues(2) ? 3 : 0;
    }
    if (lead >= 0xF0 && lead <= 0xF4) {
        const bool second = lead == 0xF0 ? continues(1, 0x90) : lead == 0xF4 ? continues(1, 0x80, 0x8F) : continues(1);
        return second && continues(2) && continues(3) ? 4 : 0;
    }
    return 0;
}

class Reader {
public:
    explicit Reader(QByteArrayView bytes)
        : begin_(reinterpret_cast<const unsigned char*>(bytes.data())), at_(begin_), end_(begin_ + bytes.size()) {}

    const unsigned char* position() const { return at_; }
    const unsigned char* begin() const { return begin_; }

    void space() {
        while (at_ < end_ && (*at_ == ' ' || *at_ == '\n' || *at_ == '\r' || *at_ == '\t')) ++at_;
    }
    void expect(char c) {
        space();
        if (at_ == end_ || *at_ != static_cast<unsigned char>(c)) leave();
        ++at_;
    }
    bool consume(char c) {
        space();
        if (at_ < end_ && *at_ == static_cast<unsigned char>(c)) {
            ++at_;
            return true;
        }
        return false;
    }
    void finish() {
        space();
        if (at_ != end_) leave();
    }

    // A string's bytes, unescaped; valid until the next string is read.
    std::string_view string() {
        expect('"');
        const unsigned char* start = at_;
        plainRun();
        while (at_ < end_) {
            const unsigned char c = *at_;
            if (c == '"') {
                const std::string_view text(reinterpret_cast<const char*>(start), static_cast<size_t>(at_ - start));
                ++at_;
                return text;
            }
            if (c == '\\') {
                return escapedString(start);
            }
            step(c);
        }
        leave();
    }

    // The text of a number, as JSON writes it.
    std::string_view number() {
        space();
        const unsigned char* start = at_;
        const auto digits = [&] {
            const unsigned char* first = at_;
            while (at_ < end_ && *at_ >= '0' && *at_ <= '9') ++at_;
            if (at_ == first) leave();
        };
        if (at_ < end_ && *at_ == '-') ++at_;
        if (at_ < end_ && *at_ == '0') {
            ++at_;
        } else {
            digits();
        }
        if (at_ < end_ && *at_ == '.') {
            ++at_;
            digits();
        }
        if (at_ < end_ && (*at_ == 'e' || *at_ == 'E')) {
            ++at_;
            if (at_ < end_ && (*at_ == '+' || *at_ == '-')) ++at_;
            digits();
        }
        return {reinterpret_cast<const char*>(start), static_cast<size_t>(at_ - start)};
    }

    // Calls `member` with each member's name; it reads the value.
    template <class Member>
    void object(Member&& member) {
        expect('{');
        if (consume('}')) return;
        do {
            const std::string name(string());
            expect(':');
            member(name);
        } while (consume(','));
        expect('}');
    }

private:
    // Steps over printable ASCII without quotes or backslashes, eight bytes at a time: the file URLs
    // that make up most of a journal are nothing else, and checking them byte by byte is most of the
    // time an opening takes. Stops at the first group of eight holding anything else.
    void plainRun() {
        constexpr std::uint64_t ones = 0x0101010101010101u;
        constexpr std::uint64_t highs = 0x8080808080808080u;
        const auto holds = [&](std::uint64_t word, unsigned char byte) {
            const std::uint64_t x = word ^ (ones * byte);
            return (x - ones) & ~x & highs;
        };
        while (end_ - at_ >= 8) {
            std::uint64_t word;
            std::memcpy(&word, at_, 8);
            // A byte below 0x20 or from 0x80 up, a quote or a backslash.
            if (((word - ones * 0x20) | word) & highs || holds(word, '"') || holds(word, '\\')) {
                return;
            }
            at_ += 8;
        }
    }

    // One character of a string outside its escapes.
    void step(unsigned char c) {
        if (c < 0x20) leave();
        if (c < 0x80) {
            ++at_;
            return;
        }
        const int length = sequenceLength(at_, end_);
        if (length == 0) leave();
        at_ += length;
    }

    std::string_view escapedString(const unsigned char* start) {
        unescaped_.assign(reinterpret_cast<const char*>(start), static_cast<size_t>(at_ - start));
        while (at_ < end_) {
            const unsigned char c = *at_;
            if (c == '"') {
                ++at_;
                return unescaped_;
            }
            if (c != '\\') {
                const unsigned char* from = at_;
                step(c);
                unescaped_.append(reinterpret_cast<const char*>(from), static_cast<size_t>(at_ - from));
                continue;
            }
            if (at_ + 1 == end_) leave();
            switch (at_[1]) {
            case '"':
                unescaped_ += '"';
                break;
            case '\\':
                unescaped_ += '\\';
                break;
            case '/':
                unescaped_ += '/';
                break;
            case 'b':
                unescaped_ += '\b';
                break;
            case 'f':
                unescaped_ += '\f';
                break;
            case 'n':
                unescaped_ += '\n';
                break;
            case 'r':
                unescaped_ += '\r';
                break;
            case 't':
                unescaped_ += '\t';
                break;
            default:
                leave();
            }
            at_ += 2;
        }
        leave();
    }

    const unsigned char* begin_;
    const unsigned char* at_;
    const unsigned char* end_;
    std::string unescaped_;
};

// Each member once.
class Members {
public:
    void take(int member) {
        if (seen_ & (1u << member)) leave();
        seen_ |= 1u << member;
    }
    void require(std::initializer_list<int> members) const {
        for (const int member : members) {
            if (!(seen_ & (1u << member))) leave();
        }
    }

private:
    unsigned seen_ = 0;
};

bool integral(std::string_view text) {
    return text.find_first_of(".eE") == std::string_view::npos;
}

template <class Integer>
Integer integer(Reader& reader) {
    const std::string_view text = reader.number();
    // "-0" is an integer to the codec, of value 0; a fraction or an exponent makes a number no integer.
    if (!integral(text) || text == "-0") leave();
    Integer value{};
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end != text.data() + text.size()) leave();
    return value;
}

Instant instant(Reader& reader) {
    const std::string_view text = reader.number();
    // The codec reads "-0" as the integer 0, so as +0.0.
    if (integral(text) && text == "-0") leave();
    double seconds = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), seconds);
    if (error != std::errc() || end != text.data() + text.size() || !std::isfinite(seconds) ||
        std::abs(seconds) > json::Codec<Instant>::largestSeconds) {
        leave();
    }
    return Instant{seconds};
}

template <json::StoredEnum E>
E enumeration(Reader& reader) {
    const std::string_view text = reader.string();
    for (const auto& [value, name] : json::EnumRawValues<E>::values) {
        if (text == name) return value;
    }
    leave();
}

int hexDigit(char c) {
    if (c >= '0' && c <= '9') return c - '0';
    if (c >= 'a' && c <= 'f') return c - 'a' + 10;
    if (c >= 'A' && c <= 'F') return c - 'A' + 10;
    leave();
}

// The 8-4-4-4-12 form, either case, read here rather than through a string of UTF-16 for each of the
// two ids every entry holds: the value QUuid::fromString gives for the same text.
Uuid uuid(Reader& reader) {
    const std::string_view text = reader.string();
    if (text.size() != 36 || text[8] != '-' || text[13] != '-' || text[18] != '-' || text[23] != '-') leave();
    std::uint8_t bytes[16];
    std::size_t at = 0;
    for (std::uint8_t& byte : bytes) {
        if (at == 8 || at == 13 || at == 18 || at == 23) ++at;
        byte = static_cast<std::uint8_t>(hexDigit(text[at]) * 16 + hexDigit(text[at + 1]));
        at += 2;
    }
    return QUuid::fromRfc4122(QByteArrayView(reinterpret_cast<const char*>(bytes), 16));
}

FilePath path(Reader& reader) {
    const std::string_view url = reader.string();
    std::optional<FilePath> path =
        FilePath::fromFileUrl(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())));
    if (!path) leave();
    return *std::move(path);
}

FileIdentity identity(Reader& reader) {
    FileIdentity identity;
    Members members;
    reader.object([&](const std::string& name) {
        if (name == "device") {
            members.take(0);
            identity.device = integer<std::uint64_t>(reader);
        } else if (name == "inode") {
            members.take(1);
            identity.inode = integer<std::uint64_t>(reader);
        } else if (name == "size") {
            members.take(2);
            identity.size = integer<std::uint64_t>(reader);
        } else if (name == "modified") {
            members.take(3);
            identity.modified = instant(reader);
        } else {
            leave();
        }
    });
    members.require({0, 1, 2, 3});
    return identity;
}

PlannedOperation operation(Reader& reader) {
    PlannedOperation operation;
    Members members;
    reader.object([&](const std::string& name) {
        if (name == "id") {
            members.take(0);
            operation.id = uuid(reader);
        } else if (name == "batchID") {
            members.take(1);
            operation.batchID = uuid(reader);
        } else if (name == "source") {
            members.take(2);
            operation.source = path(reader);
        } else if (name == "destination") {
            members.take(3);
            operation.destination = path(reader);
        } else if (name == "expected") {
            members.take(4);
            operation.expected = identity(reader);
        } else if (name == "type") {
            members.take(5);
            operation.type = enumeration<OperationType>(reader);
        } else if (name == "reverses") {
            members.take(6);
            operation.reverses = uuid(reader);
        } else {
            leave();
        }
    });
    members.require({0, 1, 2, 3, 5});
    return operation;
}

JournalEntry entry(Reader& reader) {
    JournalEntry entry;
    Members members;
    reader.object([&](const std::string& name) {
        if (name == "operation") {
            members.take(0);
            entry.operation = operation(reader);
        } else if (name == "timestamp") {
            members.take(1);
            entry.timestamp = instant(reader);
        } else if (name == "status") {
            members.take(2);
            entry.status = enumeration<OperationStatus>(reader);
        } else if (name == "error") {
            members.take(3);
            entry.error = QString::fromUtf8(reader.string());
        } else if (name == "outcome") {
            members.take(4);
            entry.outcome = enumeration<OperationOutcome>(reader);
        } else {
            leave();
        }
    });
    members.require({0, 1, 2});
    return entry;
}

// The entry's bytes from `start` (its opening brace) to where the reader stands, when they sit as the
// journal writes an element of its array: on a line of their own, indented by four spaces.
QByteArrayView entryText(const Reader& reader, const unsigned char* start) {
    constexpr std::string_view indent = "\n    ";
    if (start - reader.begin() < static_cast<std::ptrdiff_t>(indent.size()) ||
        std::string_view(reinterpret_cast<const char*>(start) - indent.size(), indent.size()) != indent) {
        return {};
    }
    const unsigned char* from = start - (indent.size() - 1);
    return QByteArrayView(reinterpret_cast<const char*>(from), reader.position() - from);
}

} // namespace

std::optional<JournalText> read(QByteArrayView bytes, std::string_view key) {
    try {
        Reader reader(bytes);
        JournalText text;
        Members members;
        reader.object([&](const std::string& name) {
            if (name == "schemaVersion") {
                members.take(0);
                text.schemaVersion = integer<std::int64_t>(reader);
            } else if (name == key) {
                members.take(1);
                reader.expect('[');
                if (reader.consume(']')) return;
                do {
                    reader.space();
                    const unsigned char* start = reader.position();
                    text.entries.push_back(entry(reader));
                    text.texts.push_back(entryText(reader, start));
                } while (reader.consume(','));
                reader.expect(']');
            } else {
                leave();
            }
        });
        reader.finish();
        members.require({0, 1});
        return text;
    } catch (const LeftToTheCodec&) {
        return std::nullopt;
    }
}

} // namespace kivo::JournalReader
