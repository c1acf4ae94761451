#include "ui/support/name_elision.h"

#include "core/text/characters.h"

#include <QFontMetricsF>
#include <QTextBoundaryFinder>
#include <QTextLayout>

#include <algorithm>
#include <vector>

namespace kivo::NameElision {

namespace {

const QString ellipsis = QStringLiteral("…");
constexpr int longestExtension = 10;

bool fits(const QString& text, const QFont& font, double width, int lines) {
    if (lines <= 1) {
        return QFontMetricsF(font).horizontalAdvance(text) <= width;
    }
    QTextLayout layout(text, font);
    QTextOption option;
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    layout.setTextOption(option);
    layout.beginLayout();
    int count = 0;
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
        line.setLineWidth(width);
        // A line wider than the room holds one character that is.
        if (++count > lines || line.naturalTextWidth() > width) {
            layout.endLayout();
            return false;
        }
    }
    layout.endLayout();
    return true;
}

// The positions where the name's grapheme clusters start, and its length at the end.
std::vector<int> boundaries(const QString& name) {
    std::vector<int> starts;
    QTextBoundaryFinder finder(QTextBoundaryFinder::Grapheme, name);
    for (qsizetype at = finder.toNextBoundary(); at >= 0; at = finder.toNextBoundary()) {
        starts.push_back(int(at));
    }
    return starts; // ascending, ends with name.size()
}

} // namespace

QString elide(const QString& whole, const QFont& font, double width, int lines) {
    const QString name = oneLine(whole);
    if (width <= 0 || fits(name, font, width, lines)) {
        return name;
    }
    std::vector<int> ends = boundaries(name);
    ends.insert(ends.begin(), 0);
    const int count = int(ends.size()) - 1; // characters
    // Characters of the extension, counted from the end.
    const int dot = int(name.lastIndexOf(u'.'));
    int extension = 0;
    if (dot > 0) {
        const auto from = std::lower_bound(ends.begin(), ends.end(), dot);
        extension = int(ends.end() - from) - 1;
        if (extension > longestExtension + 1) {
            extension = 0;
        }
    }
    // `kept` characters around the ellipsis, half at each end, the end keeping at least `least`.
    const auto candidate = [&](int kept, int least) {
        const int tail = std::min(kept, std::max((kept + 1) / 2, least));
        const int head = kept - tail;
        return name.left(ends[std::size_t(head)]) + ellipsis + name.mid(ends[std::size_t(count - tail)]);
    };
    const auto longest = [&](int least) {
        // The most characters that fit: fitting only grows harder as characters are added.
        int low = least;
        int high = count - 1;
        if (low > high || !fits(candidate(low, least), font, width, lines)) {
            return QString();
        }
        while (low < high) {
            const int middle = (low + high + 1) / 2;
            if (fits(candidate(middle, least), font, width, lines)) {
                low = middle;
            } else {
                high = middle - 1;
            }
        }
        return candidate(low, least);
    };
    if (QString kept = longest(extension); !kept.isNull()) {
        return kept;
    }
    if (QString kept = longest(0); !kept.isNull()) {
        return kept;
    }
    return ellipsis;
}

} // namespace kivo::NameElision

#include "moc_name_elision.cpp"
