#pragma once

#include <QString>

namespace kivo {

// A text as a record keeps it and as the user reads it. The operation journals and the online-AI
// document keep the engine's reasons and notes in English, the words they have always held, so an
// older record reads the same as a new one; everything else the engine says is made in Vietnamese.
// Such a text is written once, both forms together, in its subject's `…Texts`; the interface's table
// for the records (translation) is made of the same constants, so a record's text is shown whole.
struct RecordedText {
    QString recorded; // what the record keeps
    QString shown;    // what the user reads

    // A text said in Vietnamese alone, which a record keeps as it is shown.
    static RecordedText asShown(const QString& text) { return {text, text}; }

    bool operator==(const RecordedText&) const = default;
};

} // namespace kivo
