#pragma once

#include <QList>
#include <QString>
#include <QStringList>

#include <optional>

// The marks people and programs leave around the label of a piece of work: a copy or draft word in
// front, a counter such as " (2)" at the end, the project's own name at the start and a work-file
// suffix. Reading a sub-job label and cleaning a recognised text set them aside the same way, so the
// tables live here once.
namespace kivo::NameMarkers {

// The text without the first copy prefix that opens it ("bản sao của ", "copy of ", "draft_" …),
// compared ignoring case and diacritics, trimmed again; only that one prefix goes. Unchanged when
// none opens it.
QString withoutCopyPrefix(const QString& text);

// The text without a number in parentheses at its very end and the white space before it.
QString withoutCounter(const QString& text);

// The text without the copy word a file manager puts after a copy's name (" copy", " - Copy",
// " copy 2", " (copy)", " bản sao"), compared ignoring case and diacritics; unchanged when none ends
// it. A counter in parentheses after it is withoutCounter's to take first.
QString withoutCopySuffix(const QString& text);

// The text without a number put after it with "_" or "-", as downloaders and chat programs number a
// copy ("front_1" from "front"); unchanged when none ends it, and when the number belongs to a time
// stamp.
QString withoutTrailingNumber(const QString& text);

// A text cut before the counter at its very end: the rest, as withoutCounter gives it, and the
// counter's digits ("banner (2)" -> "banner", "2"); none when no counter ends the text.
struct Counted {
    QString rest;
    std::optional<QString> counter;
};
Counted splitCounter(const QString& text);

// Where a date stands in the text, with the time of day that follows it, seconds and fractions
// included: "2026-04-10_14-22-31", "20240512_143022", "2024-05-12 at 14.30.22 PM", "12.05.2024".
// A time stamp is one value: the rules that read a sub-job or a picture's number out of a name must
// not take one of its parts for such a number. The spans are [start, end) in UTF-16 units, in order.
struct Span {
    qsizetype start = 0;
    qsizetype end = 0;
};
QList<Span> timeStamps(const QString& text);
// Whether any of `spans` shares a character with [start, end).
bool overlaps(const QList<Span>& spans, qsizetype start, qsizetype end);

// The text without the first prefix (longest first, equal lengths in the given order) that opens it,
// compared ignoring case and diacritics and with the prefix's words written apart by any boundary
// characters or run together ("Tết 2027" opens "Tet2027_banner" and "tet-2027 banner"), with
// boundary characters after it dropped. What stands before the text's first letter or number
// (emoji, symbols, punctuation, spaces) is looked past and goes with the prefix, and so do the
// emoji, symbols and closing brackets that decorate it ("🎉 Lumen launch", "🎉Lumen🎉 launch" and
// "[Lumen] launch" without "Lumen" are "launch"). A prefix followed by a small letter or by other
// punctuation ("Lumen's") is only the start of a longer word and does not count, and neither does
// one that matches nothing at all (a name made only of accents). None when no prefix counts. Not
// trimmed.
std::optional<QString> withoutProjectPrefix(const QString& text, const QStringList& prefixes);

// The text with each work-file suffix ("-WF", "_wf", " WF" …) that ends it removed in table order,
// trimmed after each removal; several can go.
QString withoutWorkFileSuffixes(const QString& text);

} // namespace kivo::NameMarkers
