#pragma once

#include <QColor>
#include <QObject>
#include <QString>
#include <QtQml/qqmlregistration.h>

#include <optional>

namespace kivo {

// The one mapping from a project's stored colour value (Project::folderColor) to the colour the
// interface draws it in: "#" and six hexadecimal digits give that colour; the names "mint",
// "violet", "peach", "pink" and "green", written exactly so, give their own; anything else, no value
// and "sky" included, gives the default blue. Always opaque.
QColor projectDisplayColor(const std::optional<QString>& value);

// The project chip's darker edge (its symbols and its selected border): the colour halfway to black.
// A colour that cannot be read (an invalid one) is taken as the desktop's blue.
QColor projectChipEdge(const QColor& color);
// The chip's fill: the colour blended towards white, 55 % white when selected and 82 % otherwise;
// an invalid colour as above.
QColor projectChipFill(const QColor& color, bool selected);

// The same, for views. A value from the project rows is empty for none.
class ProjectColors : public QObject {
    Q_OBJECT
    QML_ELEMENT
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE QColor display(const QString& value) const {
        return projectDisplayColor(value.isEmpty() ? std::nullopt : std::optional<QString>(value));
    }
    Q_INVOKABLE QColor chipEdge(const QColor& color) const { return projectChipEdge(color); }
    Q_INVOKABLE QColor chipFill(const QColor& color, bool selected) const { return projectChipFill(color, selected); }
};

} // namespace kivo
