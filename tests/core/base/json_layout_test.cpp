/*
 * Compares json::indented with the exact layout expected: two spaces per level, one member or
 * element per line and a space after a colon. Text that is not complete JSON is expected back
 * untouched.
 */
#include "core/base/json_layout.h"

#include <gtest/gtest.h>

using namespace kivo;

TEST(JsonLayout, IndentsWithoutChangingAnyCharacterOfTheText) {
    struct Case {
        const char* name;
        QString compact;
        QString laidOut;
    };
    // The cases guard against parsing and rewriting: 1.50 keeps its last zero and -2e3 its
    // exponent. Punctuation inside a string must not count as structure, even after an escaped
    // quote. Text already laid out must not gain a second set of spaces, and unbalanced brackets,
    // too few or too many, leave the input as it is.
    const Case cases[] = {
        {"the AI context",
         QStringLiteral(u"{\"filename\":\"Bìa, bản "
                        u"2.png\",\"knownProject\":\"unknown\",\"projects\":[{\"id\":\"A1\",\"name\":\"Lumen\"}]}"),
         QStringLiteral(u"{\n  \"filename\": \"Bìa, bản 2.png\",\n  \"knownProject\": \"unknown\",\n  \"projects\": [\n"
                        u"    {\n      \"id\": \"A1\",\n      \"name\": \"Lumen\"\n    }\n  ]\n}")},
        {"empty containers stay on one line", QStringLiteral("{\"projects\":[],\"more\":{}}"),
         QStringLiteral("{\n  \"projects\": [],\n  \"more\": {}\n}")},
        {"brackets, colons, commas and escapes inside strings are text",
         QStringLiteral(R"({"name":"a{b}[c],d:e \"q\" \\"})"),
         QStringLiteral("{\n  \"name\": \"a{b}[c],d:e \\\"q\\\" \\\\\"\n}")},
        {"numbers and literals as written", QStringLiteral("[1.50,true,null,-2e3]"),
         QStringLiteral("[\n  1.50,\n  true,\n  null,\n  -2e3\n]")},
        {"laid-out text is laid out the same", QStringLiteral("{\n  \"a\": 1\n}"), QStringLiteral("{\n  \"a\": 1\n}")},
        {"no JSON at all", QStringLiteral("plain text, {kept}"), QStringLiteral("plain text, {kept}")},
        {"cut short", QStringLiteral("{\"a\":[1,"), QStringLiteral("{\"a\":[1,")},
        {"more closing than opening", QStringLiteral("]]"), QStringLiteral("]]")},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(json::indented(c.compact), c.laidOut) << c.name;
    }
}
