#pragma once

// An avatar's volume filled onto a layer in one pass per fill: copies of one outline (the slices),
// each placed on the device by its own transform, grouped in runs that share a colour. Each run is
// rasterised as the union of its copies, and the runs are laid nearest first under what is already
// there, so the pixels a nearer run covers whole are never shaded again by the runs behind it.

#include "render/mascot/area_coverage.h"

#include <QGradient>
#include <QImage>
#include <QList>
#include <QPaintDevice>
#include <QPainter>
#include <QPainterPath>
#include <QPolygonF>
#include <QRect>
#include <QRgb>
#include <QTransform>

#include <array>
#include <memory>
#include <optional>
#include <vector>

namespace kivo {

// A linear gradient over device pixels: at a pixel's centre (x, y) it shows `ramp[t]` for t =
// perX·x + perY·y + at0, clamped to the ramp's ends (255 at the last).
struct SliceGradient {
    std::shared_ptr<const std::array<QRgb, 256>> ramp; // premultiplied, opaque
    double perX = 0;
    double perY = 0;
    double at0 = 0;
};

// The gradient `stops` (0 to 1 from `start` to `end` in a frame that `toDevice` maps onto device
// pixels) as the painter would spread it over them, padded beyond its ends. The stops' colours are
// opaque.
SliceGradient sliceGradient(const QGradientStops& stops, QPointF start, QPointF end, const QTransform& toDevice);

struct SliceRun {
    std::vector<QTransform> slices; // the outline's frame to device pixels, one per copy
    QRgb colour = 0;                // premultiplied, unless `gradient` shades the run
    std::optional<SliceGradient> gradient = std::nullopt;
};

// Where a volume lands on a painter's device: the device pixels its layer holds (`pixels`, within the
// device), and those its slices are rasterised over (`reach`): the volume as a whole surface would
// hold it, so that one the avatar only partly covers is cut where it ends, not shaded otherwise, but
// never much larger than what shows. `pixels` is empty when nothing shows.
struct VolumeArea {
    QRect pixels;
    QRect reach;
};
VolumeArea volumeArea(const QRectF& bounds, const QTransform& device, const QPaintDevice& surface);

// Makes `layer` (kept between frames) at least `size`, premultiplied ARGB32, and clears that part of
// it. False when there is no memory for it.
bool clearLayer(QImage& layer, const QSize& size);

// The outline's subpaths, flattened as the painter flattens the curves it fills (chords within a
// quarter of a pixel where `toDevice` puts them). The polygons lie in a frame of their own, which
// `toOutline` maps onto the outline's: placed by `toOutline * place`, their points are mapped once.
struct FlatOutline {
    QList<QPolygonF> polygons;
    QTransform toOutline;
};
FlatOutline flattenedOutline(const QPainterPath& outline, const QTransform& toDevice);

// What fillSliceRuns laid, for each row of its `reach`, in that rectangle's columns.
struct LaidRows {
    // The longest span the layer holds whole: what the nearest run covers whole, or what was laid before.
    std::vector<ColumnSpan> whole;
    // The columns the runs reached (within the target): outside them they left the layer as it was.
    std::vector<ColumnSpan> reached;
};

// Fills `runs`, listed nearest first, into `layer` (premultiplied ARGB32), whose pixels from (0, 0)
// hold the device pixels of `target` and are transparent. `reach` holds every device pixel the
// slices cover, including those outside `target`: the runs are rasterised over all of it, so a
// target that cuts the volume shows exactly the pixels a whole one would. `outline` holds the
// outline's subpaths, flattened, in the frame the slices place (FlatOutline's polygons, the slices
// then starting with its `toOutline`); its fill is non-zero. `grid` is scratch
// space kept between frames. `laid`, when given, holds for each row of `reach` the columns (in
// `reach`'s frame, within `target`) whose layer pixels already hold something opaque: no run is laid
// there, nor read.
LaidRows fillSliceRuns(QImage& layer, const QRect& target, const QRect& reach, const QList<QPolygonF>& outline,
                       const std::vector<SliceRun>& runs, AreaCoverage& grid,
                       const std::vector<ColumnSpan>* laid = nullptr);

// Lays `layer`'s pixels from (0, 0) onto the device pixels of `target`, whatever world transform
// the painter holds (`world`, whose device transform is `device`); the painter's transform is `world`
// again afterwards. In bands a few dozen rows high: the painter spreads a taller picture over worker
// threads and waits for them, which costs more than the blending on a busy machine.
void drawDeviceLayer(QPainter& painter, const QImage& layer, const QRect& target, const QTransform& world,
                     const QTransform& device);

} // namespace kivo
