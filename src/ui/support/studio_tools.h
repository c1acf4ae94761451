#pragma once

#include "core/studio/studio_section.h"

#include <QColor>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QtQml/qqmlregistration.h>

#include <array>

namespace kivo::StudioTools {

// The order the toolbox lists the tools in, which is not the order they are declared in.
inline constexpr std::array toolboxOrder{StudioSection::timeline,   StudioSection::groups,   StudioSection::rename,
                                         StudioSection::duplicates, StudioSection::delivery, StudioSection::ai,
                                         StudioSection::references, StudioSection::sessions, StudioSection::versions,
                                         StudioSection::rules,      StudioSection::forgotten};

// The tool's title as shown: a fixed Vietnamese text, or for five tools the raw value translated.
QString toolTitle(StudioSection section);
// The system symbol of its tile.
QString toolSymbol(StudioSection section);
// The palette colour its tile is filled with.
QColor toolTone(StudioSection section);

} // namespace kivo::StudioTools

namespace kivo {

// The tool catalogue for views, by the section's raw value ("Timeline" …). A text that names no tool
// gives an empty title and symbol and an invalid colour.
class StudioToolsQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(StudioTools)
    QML_SINGLETON
    // Raw values in toolbox order.
    Q_PROPERTY(QStringList toolboxOrder READ toolboxOrder CONSTANT)

public:
    using QObject::QObject;
    QStringList toolboxOrder() const;
    Q_INVOKABLE QString toolTitle(const QString& section) const;
    Q_INVOKABLE QString toolSymbol(const QString& section) const;
    Q_INVOKABLE QColor toolTone(const QString& section) const;
    // Whether the tool shows the preview pane beside its content.
    Q_INVOKABLE bool showsPreview(const QString& section) const;
};

} // namespace kivo
