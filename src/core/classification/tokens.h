#pragma once

#include <QString>
#include <QStringList>
#include <QStringView>
#include <QVarLengthArray>

namespace kivo::Tokens {

// Case and diacritics folded, then lower case: the form in which names and searches compare.
QString normalize(QStringView text);
// The same for callers that normalise thousands of names and keep none of them: each normal form is
// written into memory kept from one text to the next, and read until the next text.
class Normalizer {
public:
    QStringView operator()(QStringView text);

private:
    QVarLengthArray<char16_t, 256> latin_;
    QString other_;
};

// The normalised text split at every character that is not a letter, mark or number; no empty
// pieces, order and repeats kept.
QStringList all(const QString& text);
// The same pieces of a text already normalised, as views into it: for callers that look tokens up
// by the thousand and keep none of them.
QVarLengthArray<QStringView, 16> split(QStringView normalized);

// The tokens of `all` that say something about the name: no generic words (also with digits glued
// on), no version tags, no one-character tokens, no short digit runs and no years. A set, given in
// code-point order.
QStringList meaningful(const QString& text);
// The same filter over tokens already split by `all`, for callers that need both.
QStringList meaningfulAmong(const QStringList& tokens);
bool isMeaningful(const QString& token);

// True when the tokens of the alias occur as one contiguous run among the tokens of the file name,
// and the alias has a meaningful token at all.
bool aliasMatches(const QString& alias, const QString& filename);

} // namespace kivo::Tokens
