#include "core/classification/name_case_formatter.h"

#include "core/base/path_rules.h"
#include "core/base/unicode_text.h"
#include "core/classification/name_markers.h"
#include "core/classification/subjob_grouping.h"
#include "core/models/file_record.h"

#include <QRegularExpression>

#include <algorithm>

namespace kivo::NameCaseFormatter {

namespace {

// Unlike the sub-job reader, a standardised name sheds every one of these that opens it in turn
// ("copy of draft_Logo").
const QStringList& copyPrefixes() {
    // Untranslated: words read in file names.
    static const QStringList prefixes{u"bản sao của "_qs, u"ban sao cua "_qs, u"copy of "_qs, u"copy "_qs,
                                      u"draft_"_qs,       u"draft-"_qs,       u"final-"_qs,   u"final_"_qs};
    return prefixes;
}

const QStringList& detailAbbreviations() {
    static const QStringList abbreviations{u"FB"_qs, u"IG"_qs, u"TT"_qs, u"YT"_qs, u"KV"_qs};
    return abbreviations;
}

const QStringList& workingExtensions() {
    static const QStringList extensions{u"psd"_qs, u"ai"_qs, u"indd"_qs, u"fig"_qs};
    return extensions;
}

constexpr QStringView nameSeparators = u" -_–—.";

QRegularExpression unicodePattern(const QString& pattern) {
    return QRegularExpression(pattern, QRegularExpression::UseUnicodePropertiesOption);
}

const QRegularExpression& imageWordPattern() {
    static const QRegularExpression pattern = unicodePattern(
        uR"((?i)(?:^|[\s_–—-])(anh|ảnh|slide|pic|photo|img|hinh|hình|page|trang|front|back|side|top|bot|cover|feed)[\s_–—-]*(\d*)\b)"_qs);
    return pattern;
}

const QRegularExpression& trailingNumberPattern() {
    static const QRegularExpression pattern = unicodePattern(uR"((?i)(?:^|[\s_–—-])(\d+)$)"_qs);
    return pattern;
}

// Where a word of the text starts and ends, in UTF-16 units: a word ends at any character that is
// neither letter nor number, and a capital after a small letter or a digit starts a new one
// ("iPhone" -> "i", "Phone").
struct WordSpan {
    qsizetype start = 0;
    qsizetype end = 0;
};

QList<WordSpan> wordSpans(const QString& text) {
    QList<WordSpan> spans;
    std::optional<WordSpan> current;
    QString last;
    qsizetype position = 0;
    for (const QString& character : UnicodeText::graphemes(text)) {
        const qsizetype start = position;
        position += character.size();
        if (!UnicodeText::isLetter(character) && !UnicodeText::isNumber(character)) {
            if (current) spans.append(*std::exchange(current, std::nullopt));
            continue;
        }
        if (current && UnicodeText::isUppercase(character) &&
            (UnicodeText::isLowercase(last) || UnicodeText::isNumber(last))) {
            spans.append(*std::exchange(current, std::nullopt));
        }
        if (!current) current = WordSpan{start, start};
        current->end = position;
        last = character;
    }
    if (current) spans.append(*current);
    return spans;
}

// The letters and numbers of a text, folded: "Hợp đồng_Hoa Sen 1" and "HopDongHoaSen1" read alike.
QString wordKey(const QString& text) {
    QString key;
    for (const QString& character : UnicodeText::graphemes(UnicodeText::fold(text))) {
        if (UnicodeText::isLetter(character) || UnicodeText::isNumber(character)) key += character;
    }
    return key;
}

// The text without the first run of whole words that spells `token` with its words written apart
// or together ("hop_dong_hoa_sen_1_5" without "HopDongHoaSen1" is " _5"); the run becomes a space.
// Unchanged when no run spells it.
QString withoutWordsOf(const QString& text, const QString& token) {
    const QString wanted = wordKey(token);
    if (wanted.isEmpty()) return text;
    const QList<WordSpan> spans = wordSpans(text);
    for (qsizetype first = 0; first < spans.size(); ++first) {
        QString read;
        for (qsizetype last = first; last < spans.size(); ++last) {
            read += wordKey(text.mid(spans[last].start, spans[last].end - spans[last].start));
            if (read == wanted) {
                return text.left(spans[first].start) + u' ' + text.mid(spans[last].end);
            }
            if (!wanted.startsWith(read)) break;
        }
    }
    return text;
}

// The text without the run of whole words at its end that spells `name`, written apart or together;
// none when no run does or when nothing would stand before it.
std::optional<QString> withoutTrailingWordsOf(const QString& text, const QString& name) {
    const QString wanted = wordKey(name);
    if (wanted.isEmpty()) return std::nullopt;
    const QList<WordSpan> spans = wordSpans(text);
    QString read;
    for (qsizetype first = spans.size() - 1; first > 0; --first) {
        read.prepend(wordKey(text.mid(spans[first].start, spans[first].end - spans[first].start)));
        if (read == wanted) return text.left(spans[first].start);
        if (!wanted.endsWith(read)) break;
    }
    return std::nullopt;
}

QList<QStringList> words(const QString& text) {
    QList<QStringList> result;
    for (const WordSpan& span : wordSpans(text)) {
        result.append(UnicodeText::graphemes(text.mid(span.start, span.end - span.start)));
    }
    return result;
}

// Whether nothing but separators and marks is left of the text once [start, end) is taken out.
bool aloneIn(const QString& text, qsizetype start, qsizetype end) {
    return wordKey(text.left(start) + u' ' + text.mid(end)).isEmpty();
}

// The detail is whatever the stem still says once project and sub-job are gone: an image word and
// its number, a picture's bare trailing number, or the rest of the text. Those two rules keep a word
// and a number only, so they apply only when nothing else is left: "acme_store_front copy" keeps
// "store" and its copy word. A name that carries a time stamp keeps all its words, so that the stamp
// stays whole (photos of one minute differ by their seconds), and a document keeps its words beside
// its number ("Lumen brief 2026.pdf" is no picture "Anh2026").
QString detailToken(const QString& stem, const QString& extension) {
    const bool stamped = !NameMarkers::timeStamps(stem).isEmpty();
    const QRegularExpressionMatch image = imageWordPattern().match(stem);
    if (image.hasMatch() && !stamped && aloneIn(stem, image.capturedStart(), image.capturedEnd())) {
        const QString detail = pascalCase(image.captured(1), true) + image.captured(2);
        if (!detail.isEmpty()) return detail;
    }
    const QRegularExpressionMatch number = trailingNumberPattern().match(stem);
    if (number.hasMatch() && !stamped && FileKinds::isPicture(extension) &&
        aloneIn(stem, number.capturedStart(), number.capturedEnd())) {
        return u"Anh"_qs + number.captured(1);
    }
    const QString rest = UnicodeText::trimmed(stem, nameSeparators);
    if (!rest.isEmpty()) return formatDetailToken(rest);
    return workingExtensions().contains(extension.toLower()) ? u"WF"_qs : QString();
}

// Takes the sub-job out of the stem so that the detail does not repeat it: the token as written, a
// sub-job word followed by the token's number ("post 15" for "Post15"), and the token's words
// written apart ("summer_campaign" for "SummerCampaign"), as the fallback label reads them.
QString withoutSubjob(QString stem, const QString& subjob) {
    stem.replace(
        unicodePattern(uR"((?i)(?:^|[\s_–—-]))"_qs + QRegularExpression::escape(subjob) + uR"((?:[\s_–—-]|$))"_qs),
        u" "_qs);
    QString digits;
    for (const QString& character : UnicodeText::graphemes(subjob)) {
        if (UnicodeText::isNumber(character)) digits += character;
    }
    if (!digits.isEmpty()) {
        // Only the whole number: "post 15" is not taken out of "post 150", which would leave a 0.
        stem.replace(unicodePattern(uR"((?i)(post|bai|bài|slide|banner|reel|feed|story)[\s_–—-]*)"_qs +
                                    QRegularExpression::escape(digits) + uR"((?!\d))"_qs),
                     u" "_qs);
    }
    // An episode's, a chapter's or a mockup's number stays in the detail beside the words that
    // follow it ("Ep 3 teaser" is the teaser of that episode).
    static const QRegularExpression keptWords =
        unicodePattern(uR"((?i)^(kp|ep|chap|tập|tap|box|mockup|layout|part)\d+$)"_qs);
    return keptWords.match(subjob).hasMatch() ? stem : withoutWordsOf(stem, subjob);
}

} // namespace

QString withoutTrailingName(const QString& text, const QStringList& names) {
    QStringList ordered = names;
    std::stable_sort(ordered.begin(), ordered.end(), [](const QString& a, const QString& b) {
        return UnicodeText::graphemeCount(a) > UnicodeText::graphemeCount(b);
    });
    for (const QString& name : ordered) {
        if (const auto rest = withoutTrailingWordsOf(text, name)) return *rest;
    }
    return text;
}

bool isAllCapitals(const QString& text) {
    qsizetype letters = 0;
    for (const QString& character : UnicodeText::graphemes(text)) {
        if (!UnicodeText::isLetter(character)) continue;
        if (!UnicodeText::isUppercase(character)) return false;
        ++letters;
    }
    return letters >= 2;
}

QString pascalCase(const QString& text, bool stripDiacritics) {
    const QString trimmed = text.trimmed();
    if (trimmed.isEmpty() || isAllCapitals(trimmed)) return trimmed;
    QString result;
    for (const QStringList& word : words(stripDiacritics ? UnicodeText::stripDiacritics(trimmed) : trimmed)) {
        if (!UnicodeText::isLetter(word.constFirst())) {
            // Two numbers written side by side would read as one ("628 (1)" as 6281): "_" keeps them
            // apart. Nothing else is ever put between words.
            if (!result.isEmpty() && UnicodeText::isNumber(UnicodeText::graphemes(result).constLast())) {
                result += u'_';
            }
            result += word.join(QString());
            continue;
        }
        result += word.constFirst().toUpper();
        result += word.mid(1).join(QString()).toLower();
    }
    return result;
}

QString formatProjectToken(const QString& project, const QStringList& aliases) {
    for (const QString& alias : aliases) {
        if (isAllCapitals(alias)) return alias.trimmed();
    }
    if (isAllCapitals(project)) return project.trimmed();
    if (project.split(unicodePattern(uR"([\s\-_–—.])"_qs), Qt::SkipEmptyParts).size() >= 2) {
        return pascalCase(project, true);
    }
    for (const QString& alias : aliases) {
        const QStringList characters = UnicodeText::graphemes(alias.trimmed());
        if (characters.size() >= 2 && characters.size() <= 4 &&
            std::all_of(characters.begin(), characters.end(),
                        [](const QString& c) { return UnicodeText::isLetter(c); })) {
            return alias.trimmed().toUpper();
        }
    }
    for (const QString& alias : aliases) {
        if (!alias.trimmed().isEmpty()) return pascalCase(alias, true);
    }
    return pascalCase(project, true);
}

QString projectToken(const Project& project) {
    return formatProjectToken(project.name, project.aliases);
}

QString formatSubjobToken(const QString& text) {
    const QString trimmed = text.trimmed();
    const QString token = isAllCapitals(trimmed) ? trimmed : pascalCase(trimmed, true);
    return PathSafety::validName(token) ? token : QString();
}

QString formatDetailToken(const QString& text) {
    const QString trimmed = text.trimmed();
    const QString upper = trimmed.toUpper();
    if (upper == u"WF" || detailAbbreviations().contains(upper)) return upper;
    if (isAllCapitals(trimmed)) return trimmed;
    return pascalCase(trimmed, true);
}

QString standardizeFilename(const QString& filename, const QString& projectName, const QStringList& aliases,
                            const std::optional<QString>& /*category*/, const std::optional<QString>& subfolder) {
    const NameParts parts = splitName(filename);
    const QString extension = parts.extension.value_or(QString());
    // Names typed on other systems may arrive decomposed; the word lists are written composed.
    QString stem = parts.stem.normalized(QString::NormalizationForm_C);

    const QString projectToken = formatProjectToken(projectName, aliases);
    for (const QString& prefix : copyPrefixes()) {
        if (const auto length = UnicodeText::foldedPrefixLength(stem, prefix)) {
            stem = stem.mid(*length).trimmed();
        }
    }
    // The counter a browser or a copy adds (" (1)") is set aside while the name is read and comes back
    // as a token of its own at the end, so a copy never takes the name of the file it copies.
    const NameMarkers::Counted counted = NameMarkers::splitCounter(stem);
    stem = counted.rest;
    QStringList prefixes = QStringList{projectName} + aliases;
    prefixes.removeAll(QString());
    if (const auto rest = NameMarkers::withoutProjectPrefix(stem, prefixes)) {
        stem = *rest;
    }
    // The token says the project: a name that ends with it too ("Quotation Tet2027") says it once.
    stem = withoutTrailingName(stem, prefixes);

    QString subjob;
    if (subfolder && !subfolder->isEmpty()) {
        subjob = formatSubjobToken(*subfolder);
    } else {
        subjob = SubjobGrouping::detectSubjob(filename, prefixes).value_or(QString());
    }
    if (!subjob.isEmpty()) stem = withoutSubjob(stem, subjob);

    const QString detail = detailToken(stem, extension);
    QStringList tokens;
    for (const QString& token : {projectToken, subjob, detail}) {
        if (!token.isEmpty()) tokens.append(token);
    }
    if (tokens.isEmpty()) return filename;
    QString name = tokens.join(u'-');
    if (counted.counter) name += u'_' + *counted.counter;
    if (!extension.isEmpty()) name += u'.' + extension;
    // A suggestion that could not be created as one file (an alias "FB/IG" kept as written, or a
    // name past the length limit) would become extra folder levels or fail later: offer none.
    return PathSafety::validName(name) ? name : filename;
}

} // namespace kivo::NameCaseFormatter
