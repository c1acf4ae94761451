#pragma once

// Path data in the SVG syntax to a QPainterPath: the small subset the mascot's outline tables are
// written in, with the commands' relative forms, smooth curves and elliptical arcs. It never fails:
// numbers that do not read are 0, missing arguments are 0, and letters that are no path command are
// skipped together with the token after them.

#include <QPainterPath>
#include <QString>

namespace kivo::SVGPathParser {

// Every built path fills with the non-zero rule, so that overlapping sub-paths (the cloud's circles,
// the droid's ears) unite instead of cancelling.
QPainterPath parse(const QString& text);

} // namespace kivo::SVGPathParser
