#pragma once

#include <QString>
#include <QStringList>

#include <vector>

// Reads the texts a source file writes out as string literals, so that a test can put every text the
// program makes before the translation without anyone listing them by hand.
namespace kivo::testing {

enum class SourceLanguage {
    cpp, // C++: '…' is a character, R"(…)" a raw string
    qml, // QML and JavaScript: '…' and `…` are strings too
};

struct SourceText {
    int line = 0;              // where its first piece starts, counting from 1
    QString text;              // its pieces joined, escapes resolved
    QString call;              // the name before the innermost parenthesis around it ("" when none)
    bool compared = false;     // a value an equality test compares with (== or !=), not a text to show
    QString binding;           // in QML, the property whose binding opens its line ("text", "objectName")
    bool untranslated = false; // an "Untranslated:" comment says why it stays as written
};

// Every string literal of the source, in order. Pieces that follow each other with only space or
// comments between them are one text, as the compiler joins them. Comments and preprocessor lines
// hold no text. A comment that begins with "Untranslated:" covers the literals on its own line
// before it, or else the statement of the next literal, to its semicolon (in QML, its line).
std::vector<SourceText> sourceTexts(const QString& source, SourceLanguage language = SourceLanguage::cpp);

// A text that reads as English words: no Vietnamese letter, and words as a sentence has them.
bool readsAsEnglish(const QString& text);

// The English words of `english` (three letters or more, names that read the same in Vietnamese
// and file names left out) that are still whole words of `shown`.
QStringList englishWordsLeft(const QString& english, const QString& shown);

} // namespace kivo::testing
