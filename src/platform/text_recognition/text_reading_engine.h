#pragma once

#include <QImage>
#include <QStringList>

namespace kivo {

// What the text reading module (Tesseract with its Vietnamese and English models) reads: the lines of
// text of a picture, in reading order, as Tesseract gives them. An engine loads its
// models on its first picture, once: without both models it reads nothing, then and later. One engine
// serves one thread at a time.
class TextReadingEngine {
public:
    virtual ~TextReadingEngine() = default;
    virtual QStringList lines(const QImage& picture) = 0;
};

// The module's one entry: a new engine, the caller's to delete.
using TextReadingEntry = TextReadingEngine* (*)();
inline constexpr const char* textReadingModule = "kivo-text-reading";
inline constexpr const char* textReadingSymbol = "kivo_text_reading_engine";

} // namespace kivo
