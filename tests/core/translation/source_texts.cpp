#include "source_texts.h"

#include <QRegularExpression>

#include <optional>

namespace kivo::testing {
namespace {

const QString untranslatedMark = QStringLiteral("Untranslated:");

bool isIdentifierChar(QChar c) {
    return c.isLetterOrNumber() || c == u'_';
}

// Reads one source file from start to end; `texts` grows as literals are met.
class Lexer {
public:
    Lexer(const QString& source, SourceLanguage language) : s_(source), language_(language) {}

    std::vector<SourceText> run() {
        while (at_ < s_.size()) {
            step();
        }
        return texts_;
    }

private:
    QChar peek(qsizetype ahead = 0) const { return at_ + ahead < s_.size() ? s_[at_ + ahead] : QChar(); }

    void advance(qsizetype count = 1) {
        for (qsizetype i = 0; i < count && at_ < s_.size(); ++i) {
            if (s_[at_] == u'\n') {
                ++line_;
                lineStart_ = true;
            } else if (!s_[at_].isSpace()) {
                lineStart_ = false;
            }
            ++at_;
        }
    }

    bool startsComment() const { return peek() == u'/' && (peek(1) == u'/' || peek(1) == u'*'); }

    // Skips a comment; answers what it says.
    QString skipComment() {
        const qsizetype start = at_ + 2;
        qsizetype end = 0;
        if (peek(1) == u'/') {
            end = s_.indexOf(u'\n', at_);
            end = end < 0 ? s_.size() : end;
            advance(end - at_);
        } else {
            end = s_.indexOf(QStringLiteral("*/"), start);
            end = end < 0 ? s_.size() : end;
            advance(end + 2 - at_);
        }
        return s_.mid(start, end - start).trimmed();
    }

    // Skips a comment, noting an "Untranslated:" one.
    void comment() {
        const int startLine = line_;
        if (!skipComment().startsWith(untranslatedMark)) {
            return;
        }
        bool coveredOwnLine = false;
        for (size_t i = 0; i < texts_.size(); ++i) {
            if (texts_[i].line <= startLine && startLine <= lastLines_[i]) {
                texts_[i].untranslated = true;
                coveredOwnLine = true;
            }
        }
        if (!coveredOwnLine) {
            markNext_ = true;
        }
    }

    // The opening quote of a literal at the current place, with its prefix already read; none when
    // the quote belongs to something else.
    std::optional<bool> literalOpening(qsizetype quote) const {
        // The prefix runs back from the quote over identifier characters.
        qsizetype begin = quote;
        while (begin > 0 && isIdentifierChar(s_[begin - 1])) {
            --begin;
        }
        const QString prefix = s_.mid(begin, quote - begin);
        static const QStringList plain{"", "u8", "u", "U", "L"};
        static const QStringList raw{"R", "u8R", "uR", "UR", "LR"};
        if (language_ == SourceLanguage::qml) {
            return false;
        }
        if (raw.contains(prefix)) {
            return true;
        }
        if (plain.contains(prefix)) {
            return false;
        }
        return std::nullopt; // a user-defined literal's suffix or something stranger: read it as plain
    }

    // Reads the literal whose quote is at the current place; answers its text.
    QString literal() {
        const QChar quote = peek();
        const bool raw = quote == u'"' && literalOpening(at_).value_or(false);
        advance();
        if (raw) {
            const qsizetype open = s_.indexOf(u'(', at_);
            const QString closing = u')' + s_.mid(at_, open - at_) + u'"';
            const qsizetype end = s_.indexOf(closing, open);
            const QString text = s_.mid(open + 1, end - open - 1);
            advance(end + closing.size() - at_);
            return text;
        }
        QString text;
        while (at_ < s_.size() && peek() != quote && !(peek() == u'\n' && quote != u'`')) {
            if (peek() == u'\\') {
                text += escape();
            } else {
                text += peek();
                advance();
            }
        }
        advance(); // the closing quote
        return text;
    }

    QString escape() {
        advance(); // the backslash
        const QChar c = peek();
        advance();
        switch (c.unicode()) {
        case 'n':
            return QStringLiteral("\n");
        case 't':
            return QStringLiteral("\t");
        case 'r':
            return QStringLiteral("\r");
        case '0':
            return QString(QChar(0));
        case 'u':
        case 'U':
        case 'x': {
            const int digits = c == u'u' ? 4 : c == u'U' ? 8 : 2;
            const char32_t code = s_.mid(at_, digits).toUInt(nullptr, 16);
            advance(digits);
            return QString::fromUcs4(&code, 1);
        }
        default:
            return QString(c); // \" \' \\ \? and the rest stand for themselves
        }
    }

    bool isQuote(QChar c) const {
        if (c == u'"') {
            return true;
        }
        if (language_ == SourceLanguage::qml) {
            return c == u'\'' || c == u'`';
        }
        return false;
    }

    // A C++ character literal, or a digit separator inside a number (10'000).
    void apostrophe() {
        qsizetype begin = at_;
        while (begin > 0 && (isIdentifierChar(s_[begin - 1]) || s_[begin - 1] == u'\'')) {
            --begin;
        }
        if (begin < at_ && s_[begin].isDigit()) {
            advance();
            return;
        }
        advance();
        while (at_ < s_.size() && peek() != u'\'' && peek() != u'\n') {
            advance(peek() == u'\\' ? 2 : 1);
        }
        advance();
    }

    // Reads a literal and the pieces that follow it, as one text.
    void text() {
        SourceText found;
        found.line = line_;
        found.compared = comparedBefore(at_);
        found.binding = bindingOfLine(at_);
        found.call = calls_.empty() ? QString() : calls_.back();
        found.text = literal();
        while (language_ == SourceLanguage::cpp) {
            // Space, comments and the prefix of the next piece may stand between pieces.
            const qsizetype save = at_;
            const int saveLine = line_;
            const bool saveStart = lineStart_;
            while (at_ < s_.size() && (peek().isSpace() || startsComment())) {
                if (peek().isSpace()) {
                    advance();
                } else {
                    skipComment();
                }
            }
            qsizetype quote = at_;
            while (quote < s_.size() && isIdentifierChar(s_[quote])) {
                ++quote;
            }
            if (quote < s_.size() && s_[quote] == u'"' && literalOpening(quote).has_value()) {
                advance(quote - at_);
                found.text += literal();
                continue;
            }
            // No piece follows: what was skipped is read again, its comments included.
            at_ = save;
            line_ = saveLine;
            lineStart_ = saveStart;
            break;
        }
        found.compared = found.compared || comparedAfter(at_);
        if (markNext_) {
            markNext_ = false;
            marking_ = true;
        }
        found.untranslated = marking_;
        texts_.push_back(found);
        lastLines_.push_back(line_);
    }

    // The QML property whose binding opens the line of `at` ("objectName" in `objectName: "a"`).
    QString bindingOfLine(qsizetype at) const {
        if (language_ != SourceLanguage::qml) {
            return {};
        }
        const qsizetype start = s_.lastIndexOf(u'\n', at) + 1;
        static const QRegularExpression binding(QStringLiteral("^\\s*([A-Za-z_][\\w.]*)\\s*:"));
        const QRegularExpressionMatch found = binding.match(s_.mid(start, at - start));
        return found.hasMatch() ? found.captured(1) : QString();
    }

    // Whether an equality test stands just before the quote at `quote`, past its prefix.
    bool comparedBefore(qsizetype quote) const {
        qsizetype end = quote;
        while (end > 0 && isIdentifierChar(s_[end - 1])) {
            --end;
        }
        while (end > 0 && s_[end - 1].isSpace()) {
            --end;
        }
        const QString before = s_.mid(std::max<qsizetype>(0, end - 2), std::min<qsizetype>(2, end));
        return before == QStringLiteral("==") || before == QStringLiteral("!=");
    }

    // Whether an equality test follows the literal that ends before `after`.
    bool comparedAfter(qsizetype after) const {
        while (after < s_.size() && s_[after].isSpace()) {
            ++after;
        }
        const QString next = s_.mid(after, 2);
        return next == QStringLiteral("==") || next == QStringLiteral("!=");
    }

    // The name of what a parenthesis at `open` calls, if a name stands before it.
    QString callBefore(qsizetype open) const {
        qsizetype end = open;
        while (end > 0 && s_[end - 1].isSpace()) {
            --end;
        }
        qsizetype begin = end;
        while (begin > 0 && isIdentifierChar(s_[begin - 1])) {
            --begin;
        }
        return s_.mid(begin, end - begin);
    }

    void step() {
        const QChar c = peek();
        if (startsComment()) {
            comment();
        } else if (lineStart_ && c == u'#' && language_ == SourceLanguage::cpp) {
            // A preprocessor line (an include's name is no text), with its continuations.
            while (at_ < s_.size() && !(peek() == u'\n' && s_[at_ - 1] != u'\\')) {
                advance();
            }
        } else if (isQuote(c)) {
            text();
        } else if (c == u'\'' && language_ == SourceLanguage::cpp) {
            apostrophe();
        } else if (c == u';' || (c == u'\n' && language_ == SourceLanguage::qml)) {
            marking_ = false; // the statement ends
            advance();
        } else if (c == u'(') {
            calls_.push_back(callBefore(at_));
            advance();
        } else if (c == u')') {
            if (!calls_.empty()) {
                calls_.pop_back();
            }
            advance();
        } else {
            advance();
        }
    }

    const QString& s_;
    const SourceLanguage language_;
    qsizetype at_ = 0;
    int line_ = 1;
    bool lineStart_ = true;
    bool markNext_ = false; // an "Untranslated:" comment waits for its statement's first literal
    bool marking_ = false;  // inside the statement such a comment covers
    std::vector<SourceText> texts_;
    std::vector<int> lastLines_; // the line each text ends on
    QStringList calls_;          // the open parentheses, by what they call
};

const QRegularExpression& vietnameseLetter() {
    // Letters with the marks Vietnamese writes, and đ.
    static const QRegularExpression letter(QStringLiteral("[\\x{00C0}-\\x{1EF9}]"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    return letter;
}

// What stays as it is in either language: names, and file names and paths with their dots.
QString withoutNames(QString text) {
    static const QRegularExpression fileNames(QStringLiteral("\\S*\\w\\.\\w\\S*"),
                                              QRegularExpression::UseUnicodePropertiesOption);
    text.remove(fileNames);
    // Names, units and formats that read the same in Vietnamese, and Vietnamese words written
    // without marks.
    static const QRegularExpression names(
        QStringLiteral("\\b(Kivo|Gemini|Google|ZIP|PNG|JPG|JPEG|PSD|PSB|HTTP|API|SHA|WebP|byte|Job|job|Xem|Gom)\\b"),
        QRegularExpression::UseUnicodePropertiesOption);
    text.remove(names);
    return text;
}

} // namespace

std::vector<SourceText> sourceTexts(const QString& source, SourceLanguage language) {
    return Lexer(source, language).run();
}

bool readsAsEnglish(const QString& text) {
    // Two words side by side, a word that a space sets apart (" retained. ", "Loaded "), or a word
    // that ends a sentence ("Cancelled."); a name in code ("title", "checkmark.circle.fill") is
    // none of these.
    static const QRegularExpression words(QStringLiteral("[A-Za-z]{2,}[,;:.!?]?\\s+[A-Za-z]{2,}"
                                                         "|\\s[A-Za-z]{2,}[,;:.!?]?(\\s|$)"
                                                         "|(^|\\s)[A-Za-z]{2,}[,;:.!?]?\\s"
                                                         "|^[A-Z][a-z]+[.!?]$"));
    return !vietnameseLetter().match(text).hasMatch() && words.match(withoutNames(text)).hasMatch();
}

QStringList englishWordsLeft(const QString& english, const QString& shown) {
    static const QRegularExpression words(QStringLiteral("\\b[A-Za-z]{3,}\\b"),
                                          QRegularExpression::UseUnicodePropertiesOption);
    const QString shownWords = withoutNames(shown);
    QStringList left;
    for (const QRegularExpressionMatch& word : words.globalMatch(withoutNames(english))) {
        const QString found = word.captured();
        const QRegularExpression whole(QStringLiteral("\\b") + found + QStringLiteral("\\b"),
                                       QRegularExpression::UseUnicodePropertiesOption);
        if (!left.contains(found) && whole.match(shownWords).hasMatch()) {
            left << found;
        }
    }
    return left;
}

} // namespace kivo::testing
