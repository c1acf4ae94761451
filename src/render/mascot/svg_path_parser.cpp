#include "render/mascot/svg_path_parser.h"

#include <QChar>
#include <QPointF>

#include <algorithm>
#include <cmath>
#include <numbers>
#include <vector>

namespace kivo::SVGPathParser {

namespace {

struct Token {
    bool isNumber = false;
    double value = 0;        // 0 for a command
    char32_t command = U' '; // a space for a number
};

// Only ASCII digits, points, exponents and signs make a number; anything else in the buffer (a
// carriage return, a stray symbol) spoils it to 0.
double readNumber(const QString& buffer) {
    const bool plain = std::ranges::all_of(
        buffer, [](QChar c) { return (c >= u'0' && c <= u'9') || QStringView(u".eE+-").contains(c); });
    bool ok = false;
    const double value = plain ? buffer.toDouble(&ok) : 0;
    return ok && std::isfinite(value) ? value : 0;
}

std::vector<Token> tokenise(const QString& text) {
    std::vector<Token> tokens;
    QString buffer;
    const auto flush = [&] {
        if (buffer.isEmpty()) return;
        tokens.push_back({true, readNumber(buffer), U' '});
        buffer.clear();
    };
    char32_t previous = U' ';
    for (const char32_t c : text.toUcs4()) {
        if (QChar::isLetter(c) && c != U'e' && c != U'E') {
            flush();
            tokens.push_back({false, 0, c});
        } else if (c == U',' || c == U' ' || c == U'\n' || c == U'\t') {
            flush();
        } else if (c == U'-') {
            // A minus starts a new number, except as the sign of an exponent ("1e-2").
            if (!buffer.isEmpty() && previous != U'e' && previous != U'E') flush();
            buffer.append(u'-');
        } else if (c == U'.') {
            // A second point starts a new number: "0.5.5" is 0.5 and .5.
            if (buffer.contains(u'.') && !buffer.contains(u'e')) flush();
            buffer.append(u'.');
        } else {
            buffer.append(QString::fromUcs4(&c, 1));
        }
        previous = c;
    }
    flush();
    return tokens;
}

// The endpoint-to-centre conversion of the SVG implementation notes (F.6.5, F.6.6), drawn as cubic
// curves of at most a quarter turn each.
void addArc(QPainterPath& path, QPointF p0, double rx, double ry, double rotation, bool large, bool sweep, QPointF p1) {
    if (p0 == p1) return;
    if (rx == 0 || ry == 0) {
        path.lineTo(p1);
        return;
    }
    const double phi = rotation * std::numbers::pi / 180;
    const double cosPhi = std::cos(phi);
    const double sinPhi = std::sin(phi);
    const double dx = (p0.x() - p1.x()) / 2;
    const double dy = (p0.y() - p1.y()) / 2;
    const double x1 = cosPhi * dx + sinPhi * dy;
    const double y1 = cosPhi * dy - sinPhi * dx;

    rx = std::abs(rx);
    ry = std::abs(ry);
    const double lambda = x1 * x1 / (rx * rx) + y1 * y1 / (ry * ry);
    if (lambda > 1) {
        // Radii too small to reach the end point grow until they just do.
        rx *= std::sqrt(lambda);
        ry *= std::sqrt(lambda);
    }

    const double den = rx * rx * y1 * y1 + ry * ry * x1 * x1;
    double factor = den == 0 ? 0 : std::sqrt(std::max(rx * rx * ry * ry - den, 0.0) / den);
    if (large == sweep) factor = -factor;
    const double cxPrime = factor * rx * y1 / ry;
    const double cyPrime = -factor * ry * x1 / rx;
    const double cx = cosPhi * cxPrime - sinPhi * cyPrime + (p0.x() + p1.x()) / 2;
    const double cy = sinPhi * cxPrime + cosPhi * cyPrime + (p0.y() + p1.y()) / 2;

    const auto angle = [](double ax, double ay, double bx, double by) {
        const double cosine =
            std::clamp((ax * bx + ay * by) / std::sqrt((ax * ax + ay * ay) * (bx * bx + by * by)), -1.0, 1.0);
        const double value = std::acos(cosine);
        return ax * by < ay * bx ? -value : value;
    };
    const double ux = (x1 - cxPrime) / rx;
    const double uy = (y1 - cyPrime) / ry;
    const double vx = (-x1 - cxPrime) / rx;
    const double vy = (-y1 - cyPrime) / ry;
    const double theta1 = angle(1, 0, ux, uy);
    double delta = angle(ux, uy, vx, vy);
    if (!sweep && delta > 0) delta -= 2 * std::numbers::pi;
    if (sweep && delta < 0) delta += 2 * std::numbers::pi;

    const int n = std::max(1, int(std::ceil(std::abs(delta) / (std::numbers::pi / 2) - 1e-9)));
    const double step = delta / n;
    const double k = 4.0 / 3 * std::tan(step / 4);
    const auto onEllipse = [&](double a, double b) {
        return QPointF(cx + rx * cosPhi * a - ry * sinPhi * b, cy + rx * sinPhi * a + ry * cosPhi * b);
    };
    double t1 = theta1;
    for (int i = 0; i < n; ++i) {
        const double t2 = t1 + step;
        path.cubicTo(onEllipse(std::cos(t1) - k * std::sin(t1), std::sin(t1) + k * std::cos(t1)),
                     onEllipse(std::cos(t2) + k * std::sin(t2), std::sin(t2) - k * std::cos(t2)),
                     onEllipse(std::cos(t2), std::sin(t2)));
        t1 = t2;
    }
}

bool isOneOf(char32_t command, const char32_t* letters) {
    for (; *letters; ++letters) {
        if (*letters == command) return true;
    }
    return false;
}

} // namespace

QPainterPath parse(const QString& text) {
    const std::vector<Token> tokens = tokenise(text);
    QPainterPath path;
    path.setFillRule(Qt::WindingFill);

    QPointF current;
    QPointF start;
    QPointF lastControl;
    char32_t command = U'M';
    char32_t previous = U'M';
    size_t i = 0;
    const auto next = [&] {
        // Past the end reads as 0; a command letter in an argument's place reads as 0 and is used up.
        const double value = i < tokens.size() && tokens[i].isNumber ? tokens[i].value : 0;
        ++i;
        return value;
    };

    while (i < tokens.size()) {
        const bool freshCommand = !tokens[i].isNumber;
        if (freshCommand) {
            command = tokens[i].command;
            ++i;
        } else if (command == U'M') {
            command = U'L'; // numbers after a move are lines
        } else if (command == U'm') {
            command = U'l';
        }
        const bool relative = command >= U'a' && command <= U'z';
        const char32_t kind = relative ? command - U'a' + U'A' : command;
        const QPointF origin = relative ? current : QPointF();
        const auto point = [&] {
            const double x = next();
            const double y = next();
            return QPointF(x, y) + origin;
        };

        switch (kind) {
        case U'M':
            current = start = point();
            path.moveTo(current);
            break;
        case U'L':
            current = point();
            path.lineTo(current);
            break;
        case U'H':
            current.setX(next() + origin.x());
            path.lineTo(current);
            break;
        case U'V':
            current.setY(next() + origin.y());
            path.lineTo(current);
            break;
        case U'C':
        case U'S':
        case U'Q':
        case U'T': {
            const bool cubic = kind == U'C' || kind == U'S';
            // A smooth curve leaves its first control point out: it is the last curve's control point
            // mirrored about the current point when that curve was of the same kind, else the current
            // point itself.
            const bool smooth = kind == U'S' || kind == U'T';
            const QPointF first = !smooth                                        ? point()
                                  : isOneOf(previous, cubic ? U"CScs" : U"QTqt") ? 2 * current - lastControl
                                                                                 : current;
            // The control point the next smooth curve mirrors: a cubic's second, a quadratic's only one.
            const QPointF control = cubic ? point() : first;
            const QPointF end = point();
            if (cubic) {
                path.cubicTo(first, control, end);
            } else {
                path.quadTo(first, end);
            }
            lastControl = control;
            current = end;
            break;
        }
        case U'A': {
            const double rx = next();
            const double ry = next();
            const double rotation = next();
            const bool large = next() != 0;
            const bool sweep = next() != 0;
            const QPointF end = point();
            addArc(path, current, rx, ry, rotation, large, sweep, end);
            // The written end point, not the last curve's computed one, so later relative commands
            // do not drift.
            current = end;
            break;
        }
        case U'Z':
            if (freshCommand) {
                path.closeSubpath();
                current = start;
            } else {
                ++i; // a number after a close has no command to feed: skip it, or the walk would stall here
            }
            break;
        default:
            ++i; // not a path command: it takes the token after it along
            break;
        }
        previous = command;
    }
    return path;
}

} // namespace kivo::SVGPathParser
