#pragma once

#include "core/operations/plan.h"

#include <QString>

#include <vector>

// Where the operations of one plan go, kept apart: the naming rules can give two files one name (an
// original and its copy, two photos of one second, two "image.png" from two folders), and a plan
// whose operations share a destination cannot run. Only computes; it looks at no disk.
namespace kivo::PlanDestinations {

// A name told apart from a taken one by a number, written the way the name joins its words: after a
// space when the name has spaces or is one word, as a file manager numbers a copy (("Poster.psd", 2)
// -> "Poster 2.psd", ("README", 3) -> "README 3"); after "_" when its words are joined by "-" or "_"
// without a space, as the names Kivo makes are (("Acme-StoreFrontCopy.jpg", 2) ->
// "Acme-StoreFrontCopy_2.jpg"), so that a numbered copy keeps the name's form.
QString numbered(const QString& name, int number);

// The operations in their order, each move and rename whose destination (by PathSafety::key) an
// earlier operation holds renumbered to the first numbered() name, from 2, that no operation of the
// list holds; the first to claim a destination keeps it. Other operations stay as they are, and
// their destinations count as held. One that finds no free number up to 10000 keeps its
// destination, for the checks to report.
std::vector<PlannedOperation> distinct(std::vector<PlannedOperation> operations);

} // namespace kivo::PlanDestinations
