#pragma once

#include "core/base/uuid.h"

#include <QImage>
#include <QObject>
#include <QPointF>
#include <QString>
#include <QVariant>

namespace kivo {

// One card flying from the deck into a project's tile, or none (a null id).
struct SortingFlight {
    Q_GADGET
    Q_PROPERTY(QString id READ idText)
    Q_PROPERTY(QString sourceID MEMBER sourceID)
    Q_PROPERTY(QString projectID READ projectText)
    Q_PROPERTY(QPointF start MEMBER start)
    Q_PROPERTY(QPointF end MEMBER end)
    Q_PROPERTY(bool hasImage READ hasImage)
    // The picture, a QImage in a variant: QML has no type to declare it by.
    Q_PROPERTY(QVariant image READ imageValue)

public:
    Uuid id;
    QString sourceID; // the file's path, matched against the plan's sources
    Uuid projectID;
    QPointF start; // points of the page
    QPointF end;
    QImage image; // null when the thumbnail cache holds none

    QString idText() const { return id.isNull() ? QString() : uuidText(id); }
    QString projectText() const { return projectID.isNull() ? QString() : uuidText(projectID); }
    bool hasImage() const { return !image.isNull(); }
    QVariant imageValue() const { return hasImage() ? QVariant(image) : QVariant(); }
    bool operator==(const SortingFlight&) const = default;
};

// The flying card at one moment: its centre, its turn in degrees, its scale and its opacity.
struct SortingFlightFrame {
    Q_GADGET
    Q_PROPERTY(double x MEMBER x)
    Q_PROPERTY(double y MEMBER y)
    Q_PROPERTY(double rotation MEMBER rotation)
    Q_PROPERTY(double scale MEMBER scale)
    Q_PROPERTY(double opacity MEMBER opacity)

public:
    double x = 0;
    double y = 0;
    double rotation = 0;
    double scale = 1;
    double opacity = 1;
};

} // namespace kivo
