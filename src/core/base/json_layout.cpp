/*
 * Works in one pass over the characters without building a document: the parser only decides
 * whether the text is JSON at all, and the loop then copies tokens and adds line breaks around
 * them. Since accepted text has balanced brackets and closed strings, a depth and two string flags
 * are all the state needed.
 */
#include "core/base/json_layout.h"

#include <nlohmann/json.hpp>

namespace kivo::json {

namespace {

bool opens(QChar c) {
    return c == u'{' || c == u'[';
}
bool closes(QChar c) {
    return c == u'}' || c == u']';
}

} // namespace

QString indented(const QString& text) {
    if (!nlohmann::json::accept(text.toStdString())) {
        return text;
    }
    QString out;
    out.reserve(text.size() * 2);
    int depth = 0;
    bool inString = false;
    bool escaped = false;
    const auto newLine = [&] { out += u'\n' + QString(2 * depth, u' '); };
    for (qsizetype i = 0; i < text.size(); ++i) {
        const QChar c = text.at(i);
        if (inString) {
            out += c;
            // In `"a\"b"` the backslash raises the flag, so the quote after it is copied without
            // ending the string.
            if (escaped) {
                escaped = false;
            } else if (c == u'\\') {
                escaped = true;
            } else if (c == u'"') {
                inString = false;
            }
            continue;
        }
        if (c.isSpace()) {
            continue; // the layout's own white space replaces whatever was between the tokens
        }
        if (c == u'"') {
            inString = true;
            out += c;
        } else if (opens(c)) {
            out += c;
            // "{}" and "[]" stay on one line.
            qsizetype next = i + 1;
            while (next < text.size() && text.at(next).isSpace()) ++next;
            if (next < text.size() && closes(text.at(next))) {
                out += text.at(next);
                // Skips past the closing bracket while `depth` is still unraised, so `[ ]` leaves
                // the level as it was.
                i = next;
                continue;
            }
            ++depth;
            newLine();
        } else if (closes(c)) {
            --depth;
            newLine();
            out += c;
        } else if (c == u',') {
            out += c;
            newLine();
        } else if (c == u':') {
            out += QStringLiteral(": ");
        } else {
            out += c;
        }
    }
    return out;
}

} // namespace kivo::json
