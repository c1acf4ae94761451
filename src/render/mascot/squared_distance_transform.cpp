#include "render/mascot/squared_distance_transform.h"

#include <cassert>

namespace kivo {

namespace {

// The envelope's working arrays, sized once per transform and reused by every line.
struct Envelope {
    std::vector<int> vertex;   // the parabolas that make up the envelope, by position
    std::vector<double> bound; // where each one takes over; one more entry than vertices
    std::vector<double> value;
    std::vector<int> arg;

    explicit Envelope(int n) : vertex(size_t(n)), bound(size_t(n) + 1), value(size_t(n)), arg(size_t(n)) {}

    // One line of n samples: value[q] = min over p of (q − p)² + f[p], arg[q] = that p.
    void run(const double* f, int n) {
        if (n == 0) return;
        int k = 0;
        vertex[0] = 0;
        bound[0] = -1e30;
        bound[1] = 1e30;
        for (int q = 1; q < n; ++q) {
            const double fq = f[q] + double(q) * double(q);
            double s;
            // An intersection not beyond the last boundary means the last parabola never shows: pop
            // it. The outer boundary of -1e30 lies below every intersection a finite cost can make,
            // so the first parabola is never popped.
            for (;;) {
                const int p = vertex[size_t(k)];
                s = (fq - (f[p] + double(p) * double(p))) / double(2 * q - 2 * p);
                if (s > bound[size_t(k)]) break;
                --k;
            }
            ++k;
            vertex[size_t(k)] = q;
            bound[size_t(k)] = s;
            bound[size_t(k) + 1] = 1e30;
        }
        k = 0;
        for (int q = 0; q < n; ++q) {
            // A query exactly on a boundary stays with the earlier parabola.
            while (bound[size_t(k) + 1] < double(q)) ++k;
            const int p = vertex[size_t(k)];
            value[size_t(q)] = double(q - p) * double(q - p) + f[p];
            arg[size_t(q)] = p;
        }
    }
};

} // namespace

void squaredDistanceTransform(std::vector<double>& cost, int n, std::vector<int32_t>* nearest) {
    assert(n >= 0 && cost.size() == size_t(n) * size_t(n));
    if (nearest) nearest->assign(size_t(n) * size_t(n), 0);
    Envelope envelope(n);
    std::vector<double> line(static_cast<size_t>(n));
    std::vector<int32_t> columnSeed; // per texel: the row of its column's nearest seed
    if (nearest) columnSeed.resize(size_t(n) * size_t(n));

    for (int x = 0; x < n; ++x) {
        for (int y = 0; y < n; ++y) line[size_t(y)] = cost[size_t(y * n + x)];
        envelope.run(line.data(), n);
        for (int y = 0; y < n; ++y) {
            cost[size_t(y * n + x)] = envelope.value[size_t(y)];
            if (nearest) columnSeed[size_t(y * n + x)] = envelope.arg[size_t(y)];
        }
    }
    for (int y = 0; y < n; ++y) {
        double* row = cost.data() + size_t(y) * size_t(n);
        envelope.run(row, n);
        for (int x = 0; x < n; ++x) {
            row[x] = envelope.value[size_t(x)];
            if (nearest) {
                const int column = envelope.arg[size_t(x)];
                (*nearest)[size_t(y * n + x)] = columnSeed[size_t(y * n + column)] * n + column;
            }
        }
    }
}

} // namespace kivo
