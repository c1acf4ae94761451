#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kivo::ProjectColors {

// The one mapping from a project's stored colour value (Project::folderColor) to the colour the
// interface draws it in, always opaque: "#" and exactly six hexadecimal digits (either case) give that
// colour; the names "mint", "violet", "peach", "pink" and "green", written exactly so, give their own;
// no value and anything else, "sky" included, give the default blue.
QColor display(const std::optional<QString>& value);

// The colour of texts and symbols drawn straight on a pocket of `color`: white on a dark colour,
// black at 88 % on a light one, by the colour's relative luminance (WCAG: each sRGB channel made
// linear, then weighted 0.2126, 0.7152 and 0.0722; darker than 0.179 counts as dark). A colour
// without an sRGB form gives opaque black.
QColor labelColor(const QColor& color);

// The project chip's darker edge (its symbols and its selected border): the colour halfway to black.
QColor chipEdge(const QColor& color);
// The chip's fill: the colour blended towards white, 55 % white when selected and 82 % otherwise.
QColor chipFill(const QColor& color, bool selected);

} // namespace kivo::ProjectColors

namespace kivo {

// ProjectColors for views. A value from the project rows' `folderColor` is empty for none.
class ProjectColorsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(ProjectColors)
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QColor display(const QString& value) const {
        return ProjectColors::display(value.isEmpty() ? std::nullopt : std::optional<QString>(value));
    }
    // The label colour on the display colour of `value`.
    Q_INVOKABLE QColor labelColor(const QString& value) const { return ProjectColors::labelColor(display(value)); }
    Q_INVOKABLE QColor chipEdge(const QColor& color) const { return ProjectColors::chipEdge(color); }
    Q_INVOKABLE QColor chipFill(const QColor& color, bool selected) const {
        return ProjectColors::chipFill(color, selected);
    }
};

} // namespace kivo
