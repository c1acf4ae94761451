#pragma once

#include <QPainterPath>
#include <QPointF>
#include <QRectF>

#include <initializer_list>

// Shapes as paths, in the painter's coordinates: the form a painter fills, strokes and clips by.
namespace kivo {

QPainterPath roundedRect(const QRectF& rect, double radius);
QPainterPath ellipse(const QRectF& rect);
QPainterPath polygon(std::initializer_list<QPointF> points);

} // namespace kivo
