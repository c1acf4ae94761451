/*
 * Checks both directions of the exchange with the model. On the way out, context() describes the
 * file and the offered projects as JSON text, and body() wraps that text with the preview and an
 * answer schema. On the way back, advice() turns the raw response into an AIAdvice or throws.
 * Responses are built from nested helpers, from the model's own JSON outwards, so a case can spoil
 * one layer and leave the others intact. Refusals are compared by their text, which shows which
 * rule refused.
 */
#include "core/ai/model_payload.h"

#include "core/base/json_codec.h"
#include "support/thrown_text.h"

#include "ai_test_file.h"

#include <gtest/gtest.h>

#include <variant>

using namespace kivo;
using json::Json;
using kivo::testing::file;
using kivo::testing::thrownText;

namespace {

// The refusals are written out here, not taken from the code under test, so a change of wording
// shows up. This one says that at most 50 projects can be sent, with names of up to 256 bytes.
const QString projectRefusal = "Chỉ gửi được tối đa 50 dự án, mỗi tên không quá 256 byte.";
// Covers both the preview and the context text, so the message alone does not tell which of them
// was too large.
const QString sizeRefusal = "Ảnh xem trước hoặc dữ liệu gửi kèm vượt giới hạn kích thước.";
// For a response that did not finish or holds no usable candidate, as opposed to one that cannot
// be decoded.
const QString incomplete = "AI không trả về gợi ý đầy đủ. Chưa sửa tệp.";
// For a project that was not offered or that contradicts the known one.
const QString conflicting = "AI gợi ý một dự án không có hoặc không khớp. Chưa sửa tệp.";
// For a bad stem or reason as the model wrote it.
const QString invalidText = "AI trả về tên tệp hoặc lời giải thích không hợp lệ. Chưa sửa tệp.";
// For the finished name, once the file's own extension has been added to a stem that was
// acceptable by itself.
const QString invalidName = "AI trả về tên tệp không hợp lệ.";
// Stands for any error of the JSON decoder, whose wording is its own.
const QString undecodable = "(decoding error)";

// "ệ" composed: one letter, three bytes of UTF-8.
const QString vietnameseLetter = QString::fromUtf8("\u1EC7");
// "ệ" decomposed: one character of three code points and five bytes.
const QString clusteredLetter = QString::fromUtf8("e\u0323\u0302");

// Each project gets a new id even when the names are equal, so only the count and the name length
// matter to the limits.
std::vector<AIProjectContext> projects(int count, const QString& name = "Project") {
    std::vector<AIProjectContext> list;
    for (int i = 0; i < count; ++i) list.push_back({newUuid(), name});
    return list;
}

// Converts to UTF-8, so sizes taken from the result are bytes and not letters.
std::string text(const QString& value) {
    return value.toStdString();
}

} // namespace

// The second base shows that only the front part changes: the path to the model's call is the same
// under a local server.
TEST(ModelPayload, EndpointIsTheModelsCallUnderTheBase) {
    EXPECT_EQ(ModelPayload::endpoint(ModelPayload::baseAddress).toString(),
              "https://generativelanguage.googleapis.com/v1beta/models/gemini-3.5-flash-lite:generateContent");
    EXPECT_EQ(ModelPayload::endpoint("http://127.0.0.1:8080").toString(),
              "http://127.0.0.1:8080/v1beta/models/gemini-3.5-flash-lite:generateContent");
}

// Names are measured in bytes of UTF-8, so 86 letters of three bytes each, 258 in all, are
// refused. A known project must be among the offered ones, and breaking that rule gives the same
// refusal as breaking a limit.
TEST(ModelPayload, ContextLimits) {
    const std::vector<AIProjectContext> two = projects(2);
    // 85 letters of three bytes and one of a single byte: 85 × 3 + 1 = 256, exactly at the limit.
    const QString name256 = vietnameseLetter.repeated(85) + "a";
    const std::tuple<const char*, std::vector<AIProjectContext>, std::optional<Uuid>, QString> cases[] = {
        {"no projects", {}, std::nullopt, ""},
        {"50 projects", projects(50), std::nullopt, ""},
        {"51 projects", projects(51), std::nullopt, projectRefusal},
        {"a Vietnamese name of 256 bytes", projects(1, name256), std::nullopt, ""},
        {"a Vietnamese name of 257 bytes", projects(1, name256 + "a"), std::nullopt, projectRefusal},
        {"a name of 86 letters but 258 bytes", projects(1, vietnameseLetter.repeated(86)), std::nullopt,
         projectRefusal},
        {"the known project offered", two, two[1].id, ""},
        {"a known project not offered", two, newUuid(), projectRefusal},
        {"a known project with none offered", {}, newUuid(), projectRefusal},
    };
    for (const auto& [name, offered, known, refusal] : cases) {
        // An empty expected text stands for a call that throws nothing.
        EXPECT_EQ(thrownText([&] { ModelPayload::context(file("/w/a.png"), offered, known); }), refusal) << name;
    }
}

// Only the last part of the path goes out, with its accents and the case of its extension kept.
// The projects stay in the order in which they were offered.
TEST(ModelPayload, ContextNamesTheFileAndTheOfferedProjects) {
    const std::vector<AIProjectContext> offered{{newUuid(), QString::fromUtf8("Quán Nhỏ")}, {newUuid(), "Tết"}};
    const QString context = ModelPayload::context(file("/home/an/Private/Banner cuối.PNG"), offered, offered[1].id);
    EXPECT_FALSE(context.contains(u'\n'));
    EXPECT_FALSE(context.contains("Private")) << "the path stays on the machine";
    const Json j = Json::parse(text(context));
    EXPECT_EQ(j.size(), 3u);
    EXPECT_EQ(j["filename"], text(QString::fromUtf8("Banner cuối.PNG")));
    // Json::array and Json::object are spelled out because plain nested braces can be read as
    // either, depending on whether their elements look like pairs of key and value.
    const Json expectedProjects =
        Json::array({Json::object({{"id", text(uuidText(offered[0].id))}, {"name", text(offered[0].name)}}),
                     Json::object({{"id", text(uuidText(offered[1].id))}, {"name", "Tết"}})});
    EXPECT_EQ(j["projects"], expectedProjects);
    EXPECT_EQ(j["knownProject"], text(uuidText(offered[1].id)));
    EXPECT_TRUE(context.contains(uuidText(offered[1].id))) << "identifiers in upper case";

    // Without a known project the member is still present and holds the word "unknown", and an
    // empty offer is an empty array.
    const Json unknown = Json::parse(text(ModelPayload::context(file("/w/a.png"), {}, std::nullopt)));
    EXPECT_EQ(unknown["knownProject"], "unknown");
    EXPECT_EQ(unknown["projects"], Json::array());
}

// The preview must have between 1 and 1,048,576 bytes, counted before Base64 makes it longer. The
// context may have 24,000 bytes of UTF-8: 8,000 letters of three bytes fit, and one more byte does
// not.
TEST(ModelPayload, BodyLimits) {
    const QString context = "{}";
    const std::tuple<const char*, qsizetype, QString, QString> cases[] = {
        {"an empty preview", 0, context, sizeRefusal},
        {"a preview of one byte", 1, context, ""},
        {"a preview of 1 MiB", 1'048'576, context, ""},
        {"a preview of 1 MiB and a byte", 1'048'577, context, sizeRefusal},
        {"a context of 24,000 bytes", 10, vietnameseLetter.repeated(8000), ""},
        {"a context of 24,001 bytes", 10, vietnameseLetter.repeated(8000) + "a", sizeRefusal},
    };
    for (const auto& [name, previewBytes, contextText, refusal] : cases) {
        // These bytes are no real JPEG; body() accepts them because it looks at the size and not
        // at the picture.
        const QByteArray jpeg(previewBytes, '\xff');
        EXPECT_EQ(thrownText([&] { ModelPayload::body(jpeg, contextText, {}); }), refusal) << name;
    }
}

TEST(ModelPayload, BodyReadsBackMemberByMember) {
    QByteArray jpeg;
    // Stepping by 7 passes through all 256 byte values, zero included. As 1000 leaves a remainder
    // of 1 when divided by 3, the Base64 text also ends in padding.
    for (int i = 0; i < 1000; ++i) jpeg.append(char(i * 7 % 256));
    const std::vector<AIProjectContext> offered = projects(2);
    const QString context = ModelPayload::context(file("/w/a.png"), offered, std::nullopt);
    const QByteArray body = ModelPayload::body(jpeg, context, offered);
    EXPECT_FALSE(body.contains('\n'));

    const Json j = Json::parse(body.toStdString());
    EXPECT_EQ(j.size(), 3u);

    const Json& instruction = j["systemInstruction"]["parts"];
    ASSERT_EQ(instruction.size(), 1u);
    const std::string& instructionText = instruction[0]["text"].get_ref<const std::string&>();
    // Pins the instruction by its length together with its first and last sentence. Any edit that
    // changes the length fails here until the number is updated.
    EXPECT_EQ(instructionText.size(), 934u);
    EXPECT_EQ(instructionText.rfind("You propose file organization for a designer. ", 0), 0u);
    EXPECT_TRUE(instructionText.ends_with("You have no tools and cannot move or rename files."));

    ASSERT_EQ(j["contents"].size(), 1u);
    const Json& message = j["contents"][0];
    EXPECT_EQ(message["role"], "user");
    ASSERT_EQ(message["parts"].size(), 2u);
    // The context travels as one string inside the part, not as nested JSON, so it must come back
    // character for character.
    EXPECT_EQ(message["parts"][0], Json::object({{"text", text(context)}}));
    const Json& picture = message["parts"][1]["inline_data"];
    EXPECT_EQ(picture["mime_type"], "image/jpeg");
    const QByteArray data = QByteArray::fromStdString(picture["data"].get<std::string>());
    // By default Qt skips characters that are not Base64. With this option a stray line break or
    // foreign letter makes decoding fail.
    const auto decoded = QByteArray::fromBase64Encoding(data, QByteArray::AbortOnBase64DecodingErrors);
    ASSERT_TRUE(decoded);
    EXPECT_EQ(*decoded, jpeg);
    EXPECT_EQ(data, jpeg.toBase64()) << "standard alphabet, padded, one line";

    const Json& generation = j["generationConfig"];
    EXPECT_EQ(generation["responseMimeType"], "application/json");
    // The type is checked separately because a JSON number compares equal to 2048 even when it was
    // written as 2048.0.
    EXPECT_TRUE(generation["maxOutputTokens"].is_number_integer());
    EXPECT_EQ(generation["maxOutputTokens"], 2048);
    const Json& schema = generation["responseJsonSchema"];
    EXPECT_EQ(schema["type"], "object");
    EXPECT_EQ(schema["required"], Json::array({"project_id", "category", "stem", "reason", "confidence"}));
    const Json& properties = schema["properties"];
    EXPECT_EQ(properties.size(), 5u);
    EXPECT_EQ(properties["project_id"]["type"], "string");
    // The model may choose only among the offered ids, written as in the context, or "unknown".
    // body() therefore needs the same project list that context() was given.
    EXPECT_EQ(properties["project_id"]["enum"],
              Json::array({text(uuidText(offered[0].id)), text(uuidText(offered[1].id)), "unknown"}));
    EXPECT_EQ(properties["category"],
              Json::object({{"type", "string"}, {"enum", Json::array({"Working", "Export", "Assets", "Reference"})}}));
    EXPECT_EQ(properties["confidence"],
              Json::object({{"type", "string"}, {"enum", Json::array({"low", "medium", "high"})}}));
    EXPECT_EQ(properties["stem"], Json::object({{"type", "string"}}));
    EXPECT_EQ(properties["reason"], Json::object({{"type", "string"}}));

    // With no projects the list of choices still holds "unknown", so the model has a permitted
    // answer.
    const Json none = Json::parse(ModelPayload::body(jpeg, context, {}).toStdString());
    const Json& noneSchema = none["generationConfig"]["responseJsonSchema"];
    EXPECT_EQ(noneSchema["properties"]["project_id"]["enum"], Json::array({"unknown"}));
}

namespace {

// The two projects offered by default. Their ids are new in each run, so expectations refer to
// these objects and not to fixed text.
const AIProjectContext quan{newUuid(), "QN"};
const AIProjectContext tet{newUuid(), "Tet"};

// An answer that passes every check as long as the project and stem do; cases replace just the
// value they are about.
Json output(const std::string& project, const QString& stem, const QString& reason = "Ảnh bài đăng.") {
    return {{"project_id", project},
            {"category", "Export"},
            {"stem", text(stem)},
            {"reason", text(reason)},
            {"confidence", "high"}};
}

Json outputFor(const AIProjectContext& project, const QString& stem = "QN-Social-Post15") {
    return output(text(uuidText(project.id)), stem);
}

// Passing nullptr leaves finishReason out altogether, which is a different case from a reason
// other than STOP.
Json candidate(Json parts, const char* finish = "STOP") {
    Json c = {{"content", {{"parts", std::move(parts)}}}};
    if (finish) c["finishReason"] = finish;
    return c;
}

Json textPart(const std::string& value) {
    return {{"text", value}};
}

// Takes the whole candidate array, so a case can supply none, one or two.
QByteArray envelope(Json candidates) {
    return QByteArray::fromStdString(Json({{"candidates", std::move(candidates)}}).dump());
}

// The usual answer: one finished candidate whose one part holds the model's text.
QByteArray answerText(const std::string& raw) {
    // The model's JSON becomes a string inside the outer JSON. advice() therefore has to parse
    // twice, and either level can fail by itself.
    return envelope(Json::array({candidate(Json::array({textPart(raw)}))}));
}

QByteArray answer(const Json& out) {
    return answerText(out.dump());
}

// JSON ignores trailing spaces, so the answer keeps its meaning while its size reaches the wanted
// value. The size must not be smaller than the JSON itself.
QByteArray padded(const QByteArray& json, qsizetype size) {
    return json + QByteArray(size - json.size(), ' ');
}

// Holds just what the table compares; the remaining members of the advice are checked in the last
// test.
struct Accepted {
    std::optional<Uuid> project;
    QString filename;
};

// Members with defaults come last so that most rows can leave them out. A row that sets the
// offered projects must also write out the known project and the path before them. The upper-case
// extension of the default path shows that the extension is taken over unchanged.
struct AnswerCase {
    const char* name;
    QByteArray response;
    std::variant<Accepted, QString> expected;
    std::optional<Uuid> known = std::nullopt;
    QString path = "/w/Banner.PNG";
    std::vector<AIProjectContext> offered = {quan, tet};
};

// Brings the three outcomes into one value: advice, the message of a refusal, or a fixed text for
// a decoding error. An exception of another type is not caught and fails the test.
std::variant<AIAdvice, QString> validate(const AnswerCase& c) {
    try {
        return ModelPayload::advice(c.response, file(c.path), c.offered, c.known);
    } catch (const KivoError& error) {
        return error.message();
    } catch (const json::DecodeError&) {
        return undecodable;
    }
}

} // namespace

// An answer has to pass several layers: the size of the response, the finish reason of the first
// candidate, its text without thoughts, the decoding of that text, the project, the stem and
// reason, and the final file name. The groups of rows below take these up with a case on each side
// of most limits.
TEST(ModelPayload, AnswersAreValidatedBeforeTheyBecomeAdvice) {
    // Exactly 160 bytes, the most a stem may have. An extension of a point and 95 letters brings
    // the name to 160 + 1 + 95 = 256 bytes, which is refused as a file name although the stem
    // alone passes.
    const QString stem160 = QString(160, u'a');
    // The reason is limited in characters as a reader sees them, not in bytes. These 500 take
    // 2,500 bytes and still pass, and one more letter is refused. The stem differs: 54 letters of
    // three bytes are 162 bytes and too long.
    const QString reason500 = clusteredLetter.repeated(500);
    const Json good = outputFor(quan);
    const std::string goodText = good.dump();
    // The cut must not fall inside a letter of several bytes, because each half is stored as a
    // JSON string and must be valid UTF-8 by itself. Keep this in mind when changing the answer,
    // whose reason has accented letters.
    const auto half = goodText.size() / 2;

    // An id matches in either letter case but not with braces around it. "unknown" is accepted
    // only while no project is known; otherwise the answer must repeat the known one. In a stem,
    // letters of any script tried here, digits, hyphens and underscores pass, but a leading
    // hyphen, spaces, points, slashes and emoji do not.
    const AnswerCase cases[] = {
        {"a listed project", answer(good), Accepted{quan.id, "QN-Social-Post15.PNG"}},
        {"an id in lower case is the same id", answer(output(text(uuidText(quan.id).toLower()), "x")),
         Accepted{quan.id, "x.PNG"}},
        {"an id in braces", answer(output(std::string("{").append(text(uuidText(quan.id))).append("}"), "x")),
         conflicting},
        {"an id not offered", answer(output(text(uuidText(newUuid())), "x")), conflicting},
        {"not an id", answer(output("QN", "x")), conflicting},
        {"unknown without a known project", answer(output("unknown", "x")), Accepted{std::nullopt, "x.PNG"}},
        {"unknown with a known project", answer(output("unknown", "x")), conflicting, quan.id},
        {"the known project", answer(good), Accepted{quan.id, "QN-Social-Post15.PNG"}, quan.id},
        {"a listed project while another is known", answer(outputFor(tet)), conflicting, quan.id},
        {"a project when none was offered", answer(good), conflicting, std::nullopt, "/w/a.png", {}},
        {"unknown when none was offered",
         answer(output("unknown", "x")),
         Accepted{std::nullopt, "x.png"},
         std::nullopt,
         "/w/a.png",
         {}},

        {"finish reason MAX_TOKENS with valid JSON",
         envelope(Json::array({candidate(Json::array({textPart(goodText)}), "MAX_TOKENS")})), incomplete},
        {"no finish reason", envelope(Json::array({candidate(Json::array({textPart(goodText)}), nullptr)})),
         incomplete},
        {"no candidates", "{}", incomplete},
        {"an empty candidate list", envelope(Json::array()), incomplete},
        {"a candidate without content", envelope(Json::array({{{"finishReason", "STOP"}}})), incomplete},
        {"the second candidate is never read",
         envelope(Json::array(
             {candidate(Json::array({textPart(goodText)}), "SAFETY"), candidate(Json::array({textPart(goodText)}))})),
         incomplete},
        {"only the first candidate counts",
         envelope(Json::array({candidate(Json::array({textPart(goodText)})),
                               candidate(Json::array({textPart(outputFor(tet).dump())}))})),
         Accepted{quan.id, "QN-Social-Post15.PNG"}},

        {"thoughts are skipped",
         envelope(Json::array({candidate(Json::array(
             {{{"text", outputFor(tet).dump()}, {"thought", true}}, {{"text", goodText}, {"thought", false}}}))})),
         Accepted{quan.id, "QN-Social-Post15.PNG"}},
        {"JSON split over two parts is joined",
         envelope(Json::array({candidate(
             Json::array({textPart(goodText.substr(0, half)), Json::object(), textPart(goodText.substr(half))}))})),
         Accepted{quan.id, "QN-Social-Post15.PNG"}},
        {"a thought given as text",
         envelope(Json::array({candidate(Json::array({{{"text", goodText}, {"thought", "true"}}}))})), undecodable},
        {"content without parts", envelope(Json::array({{{"content", Json::object()}, {"finishReason", "STOP"}}})),
         undecodable},
        {"not JSON", "<html>", undecodable},
        {"an answer text that is not JSON", answerText("QN-Social-Post15"), undecodable},
        {"an answer text that is not an object", answer(Json::array({good})), undecodable},
        {"an answer without a reason",
         answer(Json({{"project_id", "unknown"}, {"category", "Export"}, {"stem", "x"}, {"confidence", "low"}})),
         undecodable},
        {"a category by another spelling", answer([&] {
             // Works on a copy, so the rows after it still get the unchanged answer. Categories
             // are matched by exact spelling: "Export" is one, "export" is not.
             Json j = good;
             j["category"] = "export";
             return j;
         }()),
         undecodable},
        {"a confidence outside its values", answer([&] {
             // The schema in the request lists low, medium and high, but the answer is checked
             // again here and not taken at its word.
             Json j = good;
             j["confidence"] = "certain";
             return j;
         }()),
         undecodable},

        {"an answer body of 262,144 bytes", padded(answer(good), 262'144), Accepted{quan.id, "QN-Social-Post15.PNG"}},
        {"an answer body of 262,145 bytes", padded(answer(good), 262'145), "Câu trả lời của AI quá lớn."},
        {"an answer text of 16,000 bytes", answerText(goodText + std::string(16'000 - goodText.size(), ' ')),
         Accepted{quan.id, "QN-Social-Post15.PNG"}},
        {"an answer text of 16,001 bytes", answerText(goodText + std::string(16'001 - goodText.size(), ' ')),
         "Gợi ý của AI quá dài."},

        {"a stem starting with -", answer(outputFor(quan, "-x")), invalidText},
        {"a stem ending with -", answer(outputFor(quan, "x-")), Accepted{quan.id, "x-.PNG"}},
        {"a stem starting with _", answer(outputFor(quan, "_x")), Accepted{quan.id, "_x.PNG"}},
        {"a stem with a space", answer(outputFor(quan, "QN Social")), invalidText},
        {"a stem with a point", answer(outputFor(quan, "QN.Social")), invalidText},
        {"a stem that is a point", answer(outputFor(quan, ".")), invalidText},
        {"a stem with a slash", answer(outputFor(quan, "QN/Social")), invalidText},
        {"an empty stem", answer(outputFor(quan, "")), invalidText},
        {"a stem with an emoji", answer(outputFor(quan, QString::fromUtf8("QN-\U0001F600"))), invalidText},
        {"a stem of 160 bytes", answer(outputFor(quan, stem160)), Accepted{quan.id, stem160 + ".PNG"}},
        {"a stem of 161 bytes", answer(outputFor(quan, stem160 + "a")), invalidText},
        {"a stem of 54 letters and 162 bytes", answer(outputFor(quan, vietnameseLetter.repeated(54))), invalidText},
        {"a Vietnamese stem", answer(outputFor(quan, QString::fromUtf8("Quán-Thiết_kế-Bìa2"))),
         Accepted{quan.id, QString::fromUtf8("Quán-Thiết_kế-Bìa2.PNG")}},
        {"a decomposed stem", answer(outputFor(quan, clusteredLetter)), Accepted{quan.id, clusteredLetter + ".PNG"}},
        {"a letter beyond the basic plane", answer(outputFor(quan, QString::fromUtf8("\U0001D49C1"))),
         Accepted{quan.id, QString::fromUtf8("\U0001D49C1.PNG")}},
        {"a reason of 500 characters", answer(output("unknown", "x", reason500)), Accepted{std::nullopt, "x.PNG"}},
        {"a reason of 501 characters", answer(output("unknown", "x", reason500 + "a")), invalidText},
        {"an empty reason", answer(output("unknown", "x", "")), invalidText},

        {"a file without an extension", answer(good), Accepted{quan.id, "QN-Social-Post15"}, std::nullopt, "/w/README"},
        {"a file whose name ends in a point", answer(good), Accepted{quan.id, "QN-Social-Post15"}, std::nullopt,
         "/w/notes."},
        {"an extension that makes the name too long", answer(outputFor(quan, stem160)), invalidName, std::nullopt,
         "/w/a." + QString(95, u'x')},
        {"an extension with a colon", answer(good), invalidName, std::nullopt, "/w/a.b:c"},
    };
    for (const AnswerCase& c : cases) {
        const std::variant<AIAdvice, QString> result = validate(c);
        if (const auto* refusal = std::get_if<QString>(&c.expected)) {
            // ASSERT, because std::get on the next line throws if the variant holds advice. A
            // failure here ends the whole test, so later rows are not run.
            ASSERT_TRUE(std::holds_alternative<QString>(result)) << c.name << ": accepted";
            EXPECT_EQ(std::get<QString>(result), *refusal) << c.name;
            continue;
        }
        const Accepted& expected = std::get<Accepted>(c.expected);
        // The refusal text is read only when the assertion fails, and then the variant does hold a
        // text.
        ASSERT_TRUE(std::holds_alternative<AIAdvice>(result)) << c.name << ": " << text(std::get<QString>(result));
        const AIAdvice& advice = std::get<AIAdvice>(result);
        EXPECT_EQ(advice.projectID, expected.project) << c.name;
        EXPECT_EQ(advice.filename, expected.filename) << c.name;
    }
}

TEST(ModelPayload, AdviceCarriesTheAnswerUnchanged) {
    // The spaces at both ends are deliberate: they must still be there in the advice, which shows
    // that the reason is not trimmed.
    const QString reason = QString::fromUtf8("  Ảnh bìa cho bài đăng mạng xã hội.  ");
    Json out = output("unknown", "QN-Social-Post15", reason);
    // Category and confidence differ from the defaults of output(), so a value that was fixed
    // instead of read would be noticed.
    out["category"] = "Assets";
    out["confidence"] = "medium";
    // A member outside the schema is ignored and does not make the answer undecodable.
    out["extra"] = "ignored";
    const AIAdvice advice = ModelPayload::advice(answer(out), file("/w/Banner.PNG"), {quan}, std::nullopt);
    // Compares the whole advice at once: "unknown" has become an absent project, and the stem has
    // gained the extension of the file.
    EXPECT_EQ(advice, (AIAdvice{std::nullopt, Category::assets, "QN-Social-Post15.PNG", reason, AIConfidence::medium}));
}
