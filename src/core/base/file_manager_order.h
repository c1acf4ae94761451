#pragma once

#include <QCollator>
#include <QLocale>

namespace kivo::FileManagerOrder {

// The locale names are ordered in: the user's, except the C locale, where Qt compares plainly,
// without the numeric order that puts "9" before "10"; the root collation (as English uses it)
// stands in there.
QLocale locale();

// Orders names as the file manager lists them: digit runs by their value, and differences of case
// and width deciding only between names that are otherwise equal.
QCollator collator();

} // namespace kivo::FileManagerOrder
