#pragma once

#include <QPointF>
#include <QtGlobal>

#include <vector>

// The pieces the material pictures are made of: value noise, cells and scattered points over a square
// picture, each wrapping around at the square's edges, so that a picture made from them meets itself
// seamlessly when it is tiled. Everything follows from the seed alone (no clock, no random device, no
// state carried between calls), so a seed gives the same numbers on every run and every machine.
// Noise comes as whole fields, one number per pixel, because a picture needs every pixel anyway and a
// field is many times quicker to make than the same numbers asked for one by one.
namespace kivo {

// One number per pixel of a `side` × `side` picture, row by row.
struct NoiseField {
    int side = 0;
    std::vector<float> values;

    float at(int x, int y) const { return values[size_t(y) * size_t(side) + size_t(x)]; }
};

// Cellular (Worley) noise: per pixel, the distances to the nearest and the second-nearest seeded point,
// in cell widths, and a number in [0, 1) naming the nearest point's cell, to give each cell its shade.
struct CellField {
    NoiseField nearest;
    NoiseField second;
    NoiseField cell;
};

class SeamlessNoise {
public:
    explicit SeamlessNoise(quint32 seed) : seed_(seed) {}

    // A number in [0, 1) for the integers (i, j) under `salt`: the noise's one source of chance.
    double random(int i, int j, int salt = 0) const;

    // Smooth value noise in [0, 1] over a `side` × `side` picture: `octaves` layers on lattices of
    // `columns` × `rows` cells, each layer with twice the cells and half the weight of the one before,
    // scaled back to [0, 1]. Fewer columns than rows draw features stretched sideways, and the other
    // way round. The values gather around 0.5: recipes stretch them to taste.
    NoiseField fractal(int side, int columns, int rows, int octaves, int salt = 0) const;

    // Cells on a `count` × `count` grid with one seeded point in each.
    CellField cells(int side, int count, int salt = 0) const;

    // `count` points spread evenly at random over the unit square.
    std::vector<QPointF> scatter(int count, int salt = 0) const;

private:
    quint32 seed_;
};

} // namespace kivo
