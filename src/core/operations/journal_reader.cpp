#include "core/operations/journal_reader.h"

#include "core/base/parallel_for.h"
#include "core/base/utf8.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <exception>
#include <iterator>
#include <string>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace kivo::JournalReader {

namespace {

// Thrown to leave the bytes to the codec; never leaves this file.
struct LeftToTheCodec {};

[[noreturn]] void leave() {
    throw LeftToTheCodec{};
}

class Reader {
public:
    explicit Reader(QByteArrayView bytes)
        : begin_(reinterpret_cast<const unsigned char*>(bytes.data())), at_(begin_), end_(begin_ + bytes.size()) {}

    // A reader of the same bytes, standing at `at`.
    Reader(const Reader& bytesOf, const unsigned char* at) : begin_(bytesOf.begin_), at_(at), end_(bytesOf.end_) {}

    const unsigned char* position() const { return at_; }
    void moveTo(const unsigned char* at) { at_ = at; }
    const unsigned char* begin() const { return begin_; }

    void space() {
        // Most tokens follow one another without white space between them.
        if (at_<end_&& * at_> ' ') {
            return;
        }
#if defined(__SSE2__)
        // The journal's line breaks and indentation, sixteen bytes at a time.
        while (end_ - at_ >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at_));
            const __m128i blank = _mm_or_si128(
                _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8(' ')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\n'))),
                _mm_or_si128(_mm_cmpeq_epi8(bytes, _mm_set1_epi8('\r')), _mm_cmpeq_epi8(bytes, _mm_set1_epi8('\t'))));
            const unsigned other = ~static_cast<unsigned>(_mm_movemask_epi8(blank)) & 0xFFFFu;
            if (other != 0) {
                at_ += __builtin_ctz(other);
                return;
            }
            at_ += 16;
        }
#endif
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
        for (plainRun(); at_ < end_; plainRun()) {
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

    // Calls `member` with each member's name, which it must look at before it reads the value: the
    // name's bytes may be those the value's string is unescaped into.
    template <class Member>
    void object(Member&& member) {
        expect('{');
        if (consume('}')) return;
        do {
            const std::string_view name = string();
            expect(':');
            member(name);
        } while (consume(','));
        expect('}');
    }

private:
    // Steps over printable ASCII without quotes or backslashes, sixteen bytes at a time where the
    // processor compares as many at once (SSE2, which every x86-64 has), eight otherwise: the file URLs
    // and identifiers that make up most of a journal are nothing else, and checking them byte by byte
    // was most of the time an opening took. Stops at the first byte that is anything else.
    void plainRun() {
#if defined(__SSE2__)
        const __m128i quote = _mm_set1_epi8('"');
        const __m128i backslash = _mm_set1_epi8('\\');
        const __m128i lastControl = _mm_set1_epi8(0x1F);
        while (end_ - at_ >= 16) {
            const __m128i bytes = _mm_loadu_si128(reinterpret_cast<const __m128i*>(at_));
            const __m128i control = _mm_cmpeq_epi8(_mm_min_epu8(bytes, lastControl), bytes);
            const __m128i stops =
                _mm_or_si128(_mm_or_si128(_mm_cmpeq_epi8(bytes, quote), _mm_cmpeq_epi8(bytes, backslash)), control);
            // The high bit of each byte from 0x80 up tells a byte outside ASCII.
            const int found = _mm_movemask_epi8(stops) | _mm_movemask_epi8(bytes);
            if (found != 0) {
                at_ += __builtin_ctz(static_cast<unsigned>(found));
                return;
            }
            at_ += 16;
        }
#endif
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
                break;
            }
            at_ += 8;
        }
        while (at_ < end_ && *at_ >= 0x20 && *at_ < 0x80 && *at_ != '"' && *at_ != '\\') ++at_;
    }

    // One character of a string outside its escapes.
    void step(unsigned char c) {
        if (c < 0x20) leave();
        if (c < 0x80) {
            ++at_;
            return;
        }
        const int length = utf8SequenceLength(at_, end_);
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
    return std::ranges::none_of(text, [](char c) { return c == '.' || c == 'e' || c == 'E'; });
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

Uuid uuid(Reader& reader) {
    const std::optional<Uuid> id = parseUuidCharacters(reader.string());
    if (!id) leave();
    return *id;
}

FilePath path(Reader& reader) {
    std::optional<FilePath> path = FilePath::fromFileUrlBytes(reader.string());
    if (!path) leave();
    return *std::move(path);
}

FileIdentity identity(Reader& reader) {
    FileIdentity identity;
    Members members;
    reader.object([&](std::string_view name) {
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
    reader.object([&](std::string_view name) {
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
    reader.object([&](std::string_view name) {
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

// What reading one part of an array gave.
struct Part {
    std::vector<JournalEntry> entries;
    std::vector<QByteArrayView> texts;
    // How the part ended: at the start of the part after `handedTo`, after the array's ']' at `end`, or
    // by what it threw (the bytes left to the codec, or a failure of memory).
    std::size_t handedTo = 0;
    const unsigned char* end = nullptr;
    std::exception_ptr failure;
};

// The elements of an array from where `reader` stands (an element's start) on: up to the first boundary
// between two elements that falls on one of `starts` from `next` on, where the part of the array that
// begins there takes over, or to the array's end. `expected`: how many elements the part may hold.
Part elements(Reader reader, const std::vector<const unsigned char*>& starts, std::size_t next, std::size_t expected) {
    Part part;
    try {
        // Room for as many entries as the bytes could hold, laid out as the journal writes them (each
        // over 300 bytes): growing the list a hundred thousand entries long moves them all, over and
        // over, while room never written to takes no memory.
        part.entries.reserve(expected);
        part.texts.reserve(expected);
        do {
            reader.space();
            const unsigned char* start = reader.position();
            while (next < starts.size() && starts[next] < start) ++next;
            if (next < starts.size() && starts[next] == start) {
                part.handedTo = next;
                return part;
            }
            part.entries.push_back(entry(reader));
            part.texts.push_back(entryText(reader, start));
        } while (reader.consume(','));
        reader.expect(']');
        part.end = reader.position();
    } catch (...) {
        part.failure = std::current_exception();
    }
    return part;
}

// A long history is read in parts side by side, each from an entry's start found by the layout the
// journal writes ("},", a line break and four spaces before the entry's brace), on whichever threads of
// the shared pool are free. The parts are many and small rather than one for each of a few threads:
// a thread that starts late, or that the system sets aside for another program for a while, then holds
// back only a small part while the others take the rest (in four parts, a history read on a loaded
// machine took as long as on one thread). Each part reads on until the start of the part after it,
// where that part's reading takes over: what it read from there on is what reading the whole array in
// one go would have read, since the reader's way through an element depends on nothing before it. A
// part that meets no such start, where a start found was no entry's after all, reads on to the array's
// end, and what the later parts read is left unused; so are the parts after a failure, which fails the
// whole.
void entries(Reader& reader, const unsigned char* end, JournalText& text) {
    constexpr qsizetype mostParts = 16;
    constexpr qsizetype smallestPart = 2 << 20;
    constexpr std::string_view between = "},\n    {";
    const unsigned char* const first = reader.position();
    const qsizetype length = end - first;
    const qsizetype parts = std::clamp(length / smallestPart, qsizetype{1}, mostParts);
    std::vector<const unsigned char*> starts;
    for (qsizetype i = 1; i < parts; ++i) {
        const std::string_view rest(reinterpret_cast<const char*>(first) + length * i / parts,
                                    reinterpret_cast<const char*>(end));
        const std::size_t found = rest.find(between);
        if (found == std::string_view::npos) {
            break;
        }
        const auto* start = reinterpret_cast<const unsigned char*>(rest.data() + found + between.size() - 1);
        if (starts.empty() || start > starts.back()) {
            starts.push_back(start);
        }
    }
    // The first part's list takes every entry in the end, without growing.
    const auto room = [](const unsigned char* from, const unsigned char* to) {
        return static_cast<std::size_t>(to - from) / 300 + 1;
    };
    std::vector<Part> read(starts.size() + 1);
    parallelFor(
        read.size(),
        [&](std::size_t part, std::size_t) {
            const unsigned char* from = part == 0 ? first : starts[part - 1];
            const unsigned char* to = part == 0 || part == starts.size() ? end : starts[part];
            read[part] = elements(Reader(reader, from), starts, part, room(from, to));
        },
        1);
    text.entries = std::move(read[0].entries);
    text.texts = std::move(read[0].texts);
    for (std::size_t i = 0;;) {
        Part& part = read[i];
        if (part.failure) {
            std::rethrow_exception(part.failure);
        }
        if (i > 0) {
            text.entries.insert(text.entries.end(), std::make_move_iterator(part.entries.begin()),
                                std::make_move_iterator(part.entries.end()));
            text.texts.insert(text.texts.end(), part.texts.begin(), part.texts.end());
        }
        if (part.end) {
            reader.moveTo(part.end);
            return;
        }
        i = part.handedTo + 1;
    }
}

} // namespace

std::optional<JournalText> read(QByteArrayView bytes, std::string_view key) {
    try {
        Reader reader(bytes);
        JournalText text;
        Members members;
        reader.object([&](std::string_view name) {
            if (name == "schemaVersion") {
                members.take(0);
                text.schemaVersion = integer<std::int64_t>(reader);
            } else if (name == key) {
                members.take(1);
                reader.expect('[');
                if (reader.consume(']')) return;
                entries(reader, reinterpret_cast<const unsigned char*>(bytes.data() + bytes.size()), text);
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
