/*
 * Checks a reader that pulls string literals out of C++ and QML source, then uses it to find
 * English messages with no Vietnamese form. The table-driven tests pin down the three helpers on
 * small snippets: sourceTexts lists literals with their context, readsAsEnglish picks out the
 * sentences, and englishWordsLeft compares a text with its translation. The last test chains them
 * over the real source tree, with kivoMessageVietnamese in the middle. Its verdict rests on the
 * rules the tables fix, so a change to a helper should show up in a table first.
 */
#include "core/translation/translation.h"

#include "source_texts.h"

#include <gtest/gtest.h>

#include <QDirIterator>
#include <QFile>
#include <QRegularExpression>

using namespace kivo;
using namespace kivo::testing;

namespace {

// What one literal should yield. The rows fill it by position, so the order of the fields matters;
// the defaults let a row stop after `untranslated` when no call, comparison or binding is
// expected.
struct Expected {
    // Counted from 1, and the line where the first piece of a joined literal starts.
    int line;
    QString text;
    bool untranslated;
    // The name before the innermost parenthesis still open at the literal; empty outside
    // parentheses.
    QString call = {};
    // True when the literal stands directly beside == or !=.
    bool compared = false;
    // Stays empty for C++, where the lexer looks for no binding.
    QString binding = {};
};

void expectTexts(const char* name, const QString& source, SourceLanguage language,
                 const std::vector<Expected>& expected) {
    const std::vector<SourceText> found = sourceTexts(source, language);
    // Stops here on a size mismatch, since the loop below indexes both lists by the same i. ASSERT
    // leaves just this helper, so the caller's remaining cases still run.
    ASSERT_EQ(found.size(), expected.size()) << name;
    for (size_t i = 0; i < found.size(); ++i) {
        EXPECT_EQ(found[i].line, expected[i].line) << name << " #" << i;
        EXPECT_EQ(found[i].text, expected[i].text) << name << " #" << i;
        EXPECT_EQ(found[i].untranslated, expected[i].untranslated) << name << " #" << i;
        EXPECT_EQ(found[i].call, expected[i].call) << name << " #" << i;
        EXPECT_EQ(found[i].compared, expected[i].compared) << name << " #" << i;
        EXPECT_EQ(found[i].binding, expected[i].binding) << name << " #" << i;
    }
}

} // namespace

TEST(SourceTexts, ReadsTheLiteralsAsTheCompilerJoinsThem) {
    struct Case {
        const char* name;
        QString source;
        std::vector<Expected> expected;
    };
    const Case cases[] = {
        {"pieces joined across lines and comments",
         "x = QStringLiteral(\"Name conflict: \" // why\n    \"a\" /* and */ u\"b\");",
         {{1, "Name conflict: ab", false, "QStringLiteral"}}},
        {"escapes resolved",
         R"(f("a\"b\\c\n\u00e9\x41");)",
         {{1, QString::fromUtf16(u"a\"b\\c\n\u00e9A"), false, "f"}}},
        {"raw string", "s = R\"x(a \"quoted\" )\" b)x\";", {{1, "a \"quoted\" )\" b", false}}},
        {"prefixed raw string", "s = u8R\"(one\ntwo)\"; t = \"three\";", {{1, "one\ntwo", false}, {2, "three", false}}},
        {"comments hold no text", "// \"not this\"\n/* nor \"this\" */ x = \"this\";", {{2, "this", false}}},
        {"preprocessor lines hold no text", "#include \"a.h\"\n#define X \\\n  \"b\"\ny = \"c\";", {{4, "c", false}}},
        {"characters and digit separators", "c = '\"'; n = 10'000; d = u'\\''; s = \"s\";", {{1, "s", false}}},
        {"separate literals stay apart", "f(\"a\", \"b\");", {{1, "a", false, "f"}, {1, "b", false, "f"}}},
        {"the innermost call",
         "KivoError(QStringLiteral(\"x\") + g(1), \"y\"); static_assert(true, \"z\");",
         {{1, "x", false, "QStringLiteral"}, {1, "y", false, "KivoError"}, {1, "z", false, "static_assert"}}},
        {"a marked line before the literal",
         "// Untranslated: a pattern.\n\nf(\"a\", \"b\");\ng(\"c\");",
         {{3, "a", true, "f"}, {3, "b", true, "f"}, {4, "c", false, "g"}}},
        {"a marker covers the text it ends",
         "x = \"a\"\n    \"b\"; // Untranslated: a key.\ny = \"c\";",
         {{1, "ab", true}, {3, "c", false}}},
        {"a marker after code with no literal covers the next line",
         "int n = 1; // Untranslated: the next one.\nconstexpr char p[] =\n    \"long \"\n    \"text\";",
         {{3, "long text", true}}},
        {"a marker covers a statement over several lines",
         "// Untranslated: names.\nT t{\n    {\"a b\"},\n    {\"c d\"}};\nu = \"e\";",
         {{3, "a b", true}, {4, "c d", true}, {5, "e", false}}},
        {"a block marker", "/* Untranslated:\n   a name */ x = \"a\";\ny = \"b\";", {{2, "a", true}, {3, "b", false}}},
        {"values compared with",
         "if (a == \"One\" || u8\"Two\" != b || c == f(\"Three\") || d = \"Four\")",
         {{1, "One", false, "if", true},
          {1, "Two", false, "if", true},
          {1, "Three", false, "f"},
          {1, "Four", false, "if"}}},
        {"a comment only mentioning the word marks nothing",
         "// Kept untranslated: no.\nx = \"a\";",
         {{2, "a", false}}},
    };
    for (const Case& c : cases) {
        expectTexts(c.name, c.source, SourceLanguage::cpp, c.expected);
    }
}

TEST(SourceTexts, ReadsQmlStringsOfEveryQuote) {
    expectTexts("qml",
                "Text {\n    // the view's \"own\" words\n    text: cond ? 'One two' : \"Three\" + `four`\n"
                "    font.family: \"DejaVu Sans\" // Untranslated: a font.\n"
                "    visible: section === \"Batch Rename\"\n    objectName: \"pill \" + filter\n}",
                SourceLanguage::qml,
                {{3, "One two", false, "", false, "text"},
                 {3, "Three", false, "", false, "text"},
                 {3, "four", false, "", false, "text"},
                 {4, "DejaVu Sans", true, "", false, "font.family"},
                 {5, "Batch Rename", false, "", true, "visible"},
                 {6, "pill ", false, "", false, "objectName"}});
}

TEST(SourceTexts, TellsEnglishFromVietnameseAndFromNames) {
    // One accented letter is enough to rule a text out. Otherwise names are removed first: "Kivo
    // AI key" still has two neighbouring words, while "Kivo ZIP" has none. A lone word needs a
    // space beside it or closing punctuation, which is why "Cancelled." passes and "title" does
    // not.
    const std::pair<QString, bool> cases[] = {
        {"The engine is not running.", true},
        {" private staging folders cleaned; ", true},
        {"an integer", true},
        {" retained. ", true},
        {"Loaded ", true},
        {"Cancelled.", true},
        {"title", false},
        {"metadata::custom-icon", false},
        {"Kivo AI key", true},
        {QStringLiteral(u"Chọn thư mục Downloads trước khi dọn ZIP."), false},
        {QStringLiteral(u"Tiếp tục, chưa chọn preset"), false}, // Vietnamese, whatever word it borrows
        {"Overview", false},                                    // a label: one word
        {"state.json", false},
        {"checkmark.circle.fill", false},
        {"%1 / %2", false},
        {"Kivo ZIP", false},
        {"application/json", false},
        {"d MMM yyyy, HH:mm", true}, // read as words; a place that is no text says so
    };
    for (const auto& [text, english] : cases) {
        EXPECT_EQ(readsAsEnglish(text), english) << text.toStdString();
    }
}

TEST(SourceTexts, FindsTheEnglishWordsATranslationLeft) {
    struct Case {
        QString english;
        QString shown;
        QStringList left;
    };
    // Words under three letters are not reported: "no space" survives whole, yet `left` holds just
    // "space". File names and known names such as Gemini are dropped from both sides before
    // comparing.
    const Case cases[] = {
        {"Name conflict: a.png already exists.", QStringLiteral(u"Trùng tên: a.png đã tồn tại."), {}},
        {"The data of online-ai.json could not be read: ", QStringLiteral(u"Không đọc được online-ai.json: "), {}},
        {"Archive creation failed: no space", QStringLiteral(u"Không tạo được tệp ZIP: no space"), {"space"}},
        {"Gemini rejected this request (HTTP 7).", QStringLiteral(u"Gemini từ chối yêu cầu (HTTP 7)."), {}},
        {"The engine is not running.", "The engine is not running.", {"The", "engine", "not", "running"}},
        // A word that only begins a longer Vietnamese word is gone.
        {"ban", QStringLiteral(u"bản bank"), {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(englishWordsLeft(c.english, c.shown), c.left) << c.english.toStdString();
    }
}

// The engine, the platform layers, the application layer, the shell and the views make their messages
// in Vietnamese: an English text written there is a whole label or a whole recorded text, which the
// interface translates as one, or says where it goes instead ("Untranslated:"). A message cannot reach
// the screen in English, nor an English piece be joined to a Vietnamese sentence, unnoticed.
TEST(ShownTexts, EveryEnglishTextTheProgramWritesHasAVietnameseForm) {
    const QString tree = QStringLiteral(KIVO_SOURCE_TREE);
    // A directory that does not exist gives the iterator no files, so a folder moved in the tree
    // has to be moved here too.
    const QStringList folders{"src/core", "src/platform", "src/app", "src/shell", "src/ui"};
    // The previews' sample and scenes are no part of the program; the words that QML's type
    // registration refuses a QML author with, and a compile-time assertion's, reach no user.
    const QStringList notInProgram{"src/app/preview/", "src/ui/preview/"};
    // Matched against the innermost call: a literal wrapped in QStringLiteral inside one of these
    // would carry the wrapper's name and still be checked.
    const QStringList developersCalls{"QML_UNCREATABLE", "static_assert"};
    // An item's object name is how the tests find it.
    int checked = 0;
    for (const QString& folder : folders) {
        QDirIterator files(tree + u'/' + folder, {"*.cpp", "*.h", "*.qml", "*.js"}, QDir::Files,
                           QDirIterator::Subdirectories);
        while (files.hasNext()) {
            const QString path = files.next();
            const QString relative = path.mid(tree.size() + 1);
            // The trailing slash in each prefix keeps the match to that folder, so a sibling file
            // whose name merely begins with "preview" is still read.
            if (std::any_of(notInProgram.begin(), notInProgram.end(),
                            [&](const QString& prefix) { return relative.startsWith(prefix); })) {
                continue;
            }
            QFile file(path);
            ASSERT_TRUE(file.open(QIODevice::ReadOnly)) << path.toStdString();
            // The choice changes the result: single quotes and backticks open strings in QML, and
            // a line break ends a marker's cover there, where C++ waits for a semicolon.
            const bool qml = path.endsWith(".qml") || path.endsWith(".js");
            for (const SourceText& text :
                 sourceTexts(QString::fromUtf8(file.readAll()), qml ? SourceLanguage::qml : SourceLanguage::cpp)) {
                if (text.untranslated || text.compared || developersCalls.contains(text.call) ||
                    text.binding == "objectName" || !readsAsEnglish(text.text)) {
                    continue;
                }
                ++checked;
                // What fills a placeholder is a name or a number, which stays as it is.
                static const QRegularExpression placeholder(QStringLiteral("%\\d"));
                // "%1 of %2 files" becomes "7 of 7 files". The copy is needed because replace
                // edits in place and `text` is const.
                const QString english = QString(text.text).replace(placeholder, QStringLiteral("7"));
                const QString shown = kivoMessageVietnamese(english);
                // If the translation comes back unchanged, its longer words are all found again
                // and the check below fails.
                const QStringList left = englishWordsLeft(english, shown);
                EXPECT_TRUE(left.isEmpty())
                    << relative.toStdString() << ":" << text.line << ": " << english.toStdString() << "\n  -> "
                    << shown.toStdString() << "\n  keeps " << left.join(u' ').toStdString();
            }
        }
    }
    // With a wrong tree path the loops would find nothing and the test would pass without having
    // looked at a single text.
    EXPECT_GT(checked, 0) << "no English text found under " << tree.toStdString();
}
