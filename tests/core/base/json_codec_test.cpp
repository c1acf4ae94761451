/*
 * Pins down how structs that list their fields become a JSON document and come back, and how
 * refusals are worded. Sample gathers the member kinds under test and sample() fills it; the tests
 * encode that value, then compare it after decoding, look into the parsed tree, or damage a copy
 * and expect DecodeError. Numbers a parsed tree cannot hold are spliced into the text instead.
 * Probe has a hand-written codec, to show what becomes of exceptions the JSON library throws.
 * Dates have limits when written too, with EncodeError beyond them.
 */
#include "core/base/json_codec.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>

using namespace kivo;
using namespace kivo::json;

namespace {

enum class Colour { red, lightBlue };

struct Inner {
    QString label;
    std::optional<int> count;
    static auto jsonFields() { return std::tuple{field("label", &Inner::label), field("count", &Inner::count)}; }
    bool operator==(const Inner&) const = default;
};

struct Sample {
    Uuid id;
    Instant created;
    QByteArray data;
    FilePath url;
    Colour colour = Colour::red;
    std::uint64_t big = 0;
    std::int64_t small = 0;
    std::set<QString> tags;
    std::map<QString, Inner> byKey;
    std::vector<Inner> items;
    std::optional<QString> note;
    std::optional<Colour> accent;

    // Pairs each JSON name with its member. The order here is the order of declaration, not the
    // order of keys in the document, which comes out sorted.
    static auto jsonFields() {
        return std::tuple{
            field("id", &Sample::id),       field("created", &Sample::created), field("data", &Sample::data),
            field("url", &Sample::url),     field("colour", &Sample::colour),   field("big", &Sample::big),
            field("small", &Sample::small), field("tags", &Sample::tags),       field("byKey", &Sample::byKey),
            field("items", &Sample::items), field("note", &Sample::note),       field("accent", &Sample::accent)};
    }
    // Compares member by member, so a member added to the struct and set in sample() but left out
    // of jsonFields makes the round trip fail.
    bool operator==(const Sample&) const = default;
};

// The tests rely on what is left unset here as much as on what is set: note, accent and the count
// of items[0] stay empty, while the count under byKey is 3.
Sample sample() {
    Sample s;
    s.id = *parseUuid("0F8FAD5B-D9CB-469F-A165-70867728950E");
    s.created = Instant{123456.789};
    // The length is given because the data starts with a zero byte, at which a plain C string
    // would end.
    s.data = QByteArray("\x00\x01\xFFkivo", 7);
    s.url = FilePath::absolute(QString::fromUtf8("/Users/an/Tài liệu"));
    s.colour = Colour::lightBlue;
    // The two 64-bit extremes have no room for error: a detour through a double would round
    // UINT64_MAX up to 18446744073709551616.
    s.big = UINT64_MAX;
    s.small = INT64_MIN;
    s.tags = {"b", "a"};
    s.byKey = {{"k", Inner{"x", 3}}};
    s.items = {Inner{"y", std::nullopt}};
    return s;
}

} // namespace

// Stands outside the unnamed namespace, as a specialization must, and ahead of the tests, since it
// has to be declared before the first use that would instantiate the template.
template <>
struct kivo::json::EnumRawValues<Colour> {
    static constexpr std::array values{std::pair{Colour::red, "red"}, std::pair{Colour::lightBlue, "lightBlue"}};
};

TEST(JsonCodec, RoundTripsEveryKindOfValueExactly) {
    const Sample original = sample();
    const QByteArray bytes = encodeDocument(original);
    EXPECT_EQ(decodeDocument<Sample>(bytes), original);

    const Json j = parse(bytes);
    EXPECT_EQ(j["id"], "0F8FAD5B-D9CB-469F-A165-70867728950E");
    // Bytes 00 01 FF give "AAH/", the letters "kiv" give "a2l2", and the lone "o" is padded to
    // "bw==".
    EXPECT_EQ(j["data"], "AAH/a2l2bw==");
    EXPECT_EQ(j["url"], "file:///Users/an/T%C3%A0i%20li%E1%BB%87u");
    EXPECT_EQ(j["colour"], "lightBlue");
    EXPECT_EQ(j["created"].get<double>(), 123456.789);
    EXPECT_EQ(j["tags"], Json::array({"a", "b"}));
    // Searched for in the raw text, so that the digits written are checked and not what a parser
    // makes of them.
    EXPECT_TRUE(bytes.contains("18446744073709551615"));
    EXPECT_TRUE(bytes.contains("-9223372036854775808"));
}

TEST(JsonCodec, OmitsOptionalsAndSortsKeys) {
    const QByteArray bytes = encodeDocument(sample());
    EXPECT_FALSE(bytes.contains("null"));
    EXPECT_FALSE(bytes.contains("\"note\""));
    EXPECT_FALSE(parse(bytes)["items"][0].contains("count"));
    // Sorted by name: "big" comes before "byKey" because i precedes y, although jsonFields lists
    // colour ahead of both.
    EXPECT_LT(bytes.indexOf("\"big\""), bytes.indexOf("\"byKey\""));
    EXPECT_LT(bytes.indexOf("\"byKey\""), bytes.indexOf("\"colour\""));
    EXPECT_TRUE(bytes.contains("\n  \"")) << "pretty-printed";
}

TEST(JsonCodec, ReadsAbsentOrNullOptionalsAsNoneAndIgnoresUnknownMembers) {
    Json j = parse(encodeDocument(sample()));
    // Covers both ways of having no value: note is present as null, accent is absent because
    // sample() leaves it unset.
    j["note"] = nullptr;
    j["futureMember"] = {{"anything", 1}};
    const Sample read = fromJson<Sample>(j);
    EXPECT_FALSE(read.note);
    EXPECT_FALSE(read.accent);
}

TEST(JsonCodec, FailsTheWholeDocumentOnAnyMismatch) {
    const Json good = parse(encodeDocument(sample()));
    // Each entry does one kind of damage to a document that is otherwise readable. They change the
    // parsed tree and not the text, which lets infinity and NaN in, values JSON cannot spell. The
    // two numbers parsed from text arrive as floating point: 18446744073709551616 is one more than
    // 64 bits hold, and 1e3 is refused for its notation though it equals 1000.
    const std::vector<std::pair<const char*, std::function<void(Json&)>>> cases = {
        {"missing required member", [](Json& j) { j.erase("items"); }},
        {"required member null", [](Json& j) { j["small"] = nullptr; }},
        {"nested missing member", [](Json& j) { j["items"][0].erase("label"); }},
        {"unknown enum raw value", [](Json& j) { j["colour"] = "green"; }},
        {"wrong type in optional", [](Json& j) { j["note"] = 5; }},
        {"integer as string", [](Json& j) { j["small"] = "5"; }},
        {"fraction for integer", [](Json& j) { j["small"] = 1.5; }},
        {"negative for unsigned", [](Json& j) { j["big"] = -1; }},
        {"lower-level type", [](Json& j) { j["tags"] = "a"; }},
        {"bad uuid", [](Json& j) { j["id"] = "not-a-uuid"; }},
        {"bad base64", [](Json& j) { j["data"] = "***"; }},
        {"relative url", [](Json& j) { j["url"] = "Users/an"; }},
        {"date as string", [](Json& j) { j["created"] = "2020-01-01"; }},
        {"int out of range", [](Json& j) { j["items"][0]["count"] = 5000000000LL; }},
        {"integer beyond 64 bits", [](Json& j) { j["big"] = Json::parse("18446744073709551616"); }},
        {"exponent for integer", [](Json& j) { j["small"] = Json::parse("1e3"); }},
        {"date not finite", [](Json& j) { j["created"] = std::numeric_limits<double>::infinity(); }},
        {"date not a number", [](Json& j) { j["created"] = std::numeric_limits<double>::quiet_NaN(); }},
        {"date far in the future", [](Json& j) { j["created"] = 1e300; }},
        {"date far in the past", [](Json& j) { j["created"] = -1.0000001e15; }},
        {"uuid with digits of another script",
         [](Json& j) { j["id"] = "0F8FAD5B-D9CB-469F-A165-7086772895\u0663\u0663"; }},
    };
    for (const auto& [name, mutate] : cases) {
        // A fresh copy for each case; with damage piling up, an earlier fault would hide a later
        // one that is wrongly accepted.
        Json j = good;
        mutate(j);
        EXPECT_THROW(fromJson<Sample>(j), DecodeError) << name;
    }
    // Failures before any member is read: nothing, a text cut short, a root that is no object,
    // text after the end, and a byte that is not UTF-8.
    for (const char* text : {"", "{", "[]", "{\"a\":1} trailing", "\xFF"}) {
        EXPECT_THROW(decodeDocument<Sample>(QByteArray(text)), DecodeError) << text;
    }
}

namespace {

// What reading `text` gives: "value", or the text of the DecodeError, or (a fault) any other exception.
std::string readingOutcome(const QByteArray& text) {
    try {
        (void)decodeDocument<Sample>(text);
        return "value";
    } catch (const DecodeError& error) {
        return error.what();
    } catch (const std::exception& error) {
        // The prefix keeps a foreign exception from matching an expected text, so a leak past
        // DecodeError shows up in the comparison.
        return std::string("another exception: ") + error.what();
    }
}

// The sample's document with the JSON number text `number` in place of the member at `pointer`.
QByteArray withNumber(const std::string& pointer, const std::string& number) {
    Json j = parse(encodeDocument(sample()));
    // A placeholder string goes in first because the tree cannot carry a number such as 1e400. The
    // pointer also creates a member that is absent, as /items/0/count is in the sample.
    j[Json::json_pointer(pointer)] = "@number@";
    // The quotes are replaced along with the placeholder, so 1e400 lands in the text as a number
    // and not as a string.
    return QByteArray::fromStdString(j.dump()).replace("\"@number@\"", QByteArray::fromStdString(number));
}

} // namespace

// The parser's own sentences are English and carry its error codes: what the reader is told instead
// says what the text is and, as a text editor counts, where it stops being JSON.
TEST(JsonCodec, TextThatIsNotJsonIsToldInWordsWithItsPlace) {
    // Lines and columns count from 1: in the second line-and-column case the stray bracket follows
    // four spaces, a digit and a comma, hence column 7. The last two texts are valid JSON and fail
    // on shape; id is named because it is the first field listed.
    const std::pair<QByteArray, std::string> cases[] = {
        {"", "không phải JSON hợp lệ (tệp trống)."},
        {"{\"items\": [", "không phải JSON hợp lệ (tệp dừng giữa chừng)."},
        {"{\"a\": 1} x", "không phải JSON hợp lệ (lỗi ở dòng 1, cột 10)."},
        {"{\n  \"a\": [1,\n    2,]\n}", "không phải JSON hợp lệ (lỗi ở dòng 3, cột 7)."},
        {"\xFF", "không phải JSON hợp lệ (lỗi ở dòng 1, cột 1)."},
        {"[]", "cần đối tượng tại gốc tài liệu."},
        {"{}", "thiếu mục bắt buộc tại mục id."},
    };
    for (const auto& [text, problem] : cases) {
        SCOPED_TRACE(text.toStdString());
        EXPECT_EQ(readingOutcome(text), "Không đọc được dữ liệu: " + problem);
    }
    try {
        (void)decodeDocument<Sample>(QByteArray("{"));
    } catch (const DecodeError& error) {
        // naming() replaces the general subject of the sentence and leaves the problem after the
        // colon as it was.
        EXPECT_STREQ(error.naming(QStringLiteral("dữ liệu của state.json")).what(),
                     "Không đọc được dữ liệu của state.json: không phải JSON hợp lệ (tệp dừng giữa chừng).");
    }
}

TEST(JsonCodec, NumbersBeyondADoubleAreDecodeErrorsAndUnderflowIsAValue) {
    // 400 digits without an exponent, still past the largest double of about 1.8e308, so plain
    // digits are refused like 1e400.
    const std::string fourHundredDigits = "9" + std::string(399, '0');
    const std::string refused = "Không đọc được dữ liệu: không phải JSON hợp lệ (có số vượt quá giới hạn đọc được).";
    // Every kind of member that holds a number: a date, signed and unsigned 64 bits, an optional int.
    for (const std::string pointer : {"/created", "/small", "/big", "/items/0/count"}) {
        for (const std::string& number : {std::string("1e400"), std::string("-1e400"), fourHundredDigits,
                                          "-" + fourHundredDigits, std::string("4831e400")}) {
            SCOPED_TRACE(pointer + " = " + number.substr(0, 12));
            EXPECT_EQ(readingOutcome(withNumber(pointer, number)), refused);
        }
    }

    // Far below the smallest double, or among the denormals: a valid number that reads as it rounds.
    for (const auto& [number, seconds] :
         {std::pair{"1e-400", 0.0}, std::pair{"-1e-400", -0.0}, std::pair{"4e-320", 4e-320}}) {
        SCOPED_TRACE(number);
        EXPECT_EQ(decodeDocument<Sample>(withNumber("/created", number)).created, Instant{seconds});
        // The same texts are valid numbers but not integers, so the complaint is about the member
        // and not about the JSON.
        EXPECT_EQ(readingOutcome(withNumber("/small", number)), "Không đọc được dữ liệu: cần số nguyên tại mục small.");
    }
}

namespace {

// A record read by hand with the JSON library's own accessors, which throw their own exceptions.
struct Probe {
    int value = 0;
};

struct Probes {
    std::vector<Probe> probes;
    static auto jsonFields() { return std::tuple{field("probes", &Probes::probes)}; }
};

} // namespace

// Takes the place of a field list for Probe. decode ignores the path it is handed, so the place
// named in the error has to be added by the code that calls it.
template <>
struct kivo::json::Codec<Probe> {
    static Json encode(const Probe& probe) { return {{"value", probe.value}}; }
    static Probe decode(const Json& j, const std::string&) { return Probe{j.at("value").get<int>()}; }
};

TEST(JsonCodec, TheLibrarysOwnExceptionsInADecoderFailTheDocumentAtTheValue) {
    // Places count from 0: in the first text the element 7 is the second one, hence probes[1].
    const std::vector<std::pair<const char*, const char*>> cases = {
        {R"({"probes": [{"value": 1}, 7]})", "probes[1]"},            // type_error: not an object
        {R"({"probes": [{"value": "one"}]})", "probes[0]"},           // type_error: not a number
        {R"({"probes": [{"value": 1}, {"other": 2}]})", "probes[1]"}, // out_of_range: no such key
    };
    for (const auto& [text, where] : cases) {
        SCOPED_TRACE(text);
        try {
            (void)decodeDocument<Probes>(QByteArray(text));
            ADD_FAILURE() << "read";
        } catch (const DecodeError& error) {
            // The right side is a std::string, so the texts are compared and not two pointers.
            EXPECT_EQ(error.what(),
                      std::string("Không đọc được dữ liệu: giá trị không đúng dạng cần có tại mục ") + where + ".");
        }
    }
    EXPECT_EQ(decodeDocument<Probes>(R"({"probes": [{"value": 4}]})").probes[0].value, 4);
}

TEST(JsonCodec, RefusesToWriteNonFiniteNumbers) {
    Sample s = sample();
    // JSON has no notation for NaN, so writing has to fail.
    s.created = Instant{std::numeric_limits<double>::quiet_NaN()};
    EXPECT_THROW(encodeDocument(s), EncodeError);
}

TEST(JsonCodec, ReadsAndWritesDatesUpToTheirBoundAndNoFurther) {
    // Taken from the codec itself, so the test follows if the bound is changed.
    const double bound = Codec<Instant>::largestSeconds;
    for (const double seconds : {bound, -bound}) {
        Sample s = sample();
        s.created = Instant{seconds};
        EXPECT_EQ(decodeDocument<Sample>(encodeDocument(s)).created, s.created) << seconds;
    }
    // nextafter gives the very next double above the bound, and its negation the mirror image
    // below: the smallest step outside on either side.
    for (const double seconds : {std::nextafter(bound, 2 * bound), -std::nextafter(bound, 2 * bound)}) {
        Sample s = sample();
        s.created = Instant{seconds};
        EXPECT_THROW(encodeDocument(s), EncodeError) << seconds;
    }
}
