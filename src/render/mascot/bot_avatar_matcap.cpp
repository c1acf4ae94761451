#include "render/mascot/bot_avatar_matcap.h"

#include <algorithm>
#include <cassert>
#include <cmath>
#include <unordered_map>

namespace kivo {

namespace {

// The light stands 42° off the view axis.
constexpr double E_XY = 0.6691306063588582; // sin 42°
constexpr double E_Z = 0.7431448254773942;  // cos 42°
constexpr Vec3 ENV{0.92, 0.96, 1.0};        // the environment's cool rim
constexpr Vec3 WARM{1.0, 0.98, 0.95};       // the warm specular
constexpr double SIN10 = 0.17364817766693041;
constexpr double COS10 = 0.984807753012208;

// The window's edges, as they come out in doubles.
constexpr double WINDOW_U0 = 0.34 - 0.12;
constexpr double WINDOW_U1 = 0.34 + 0.12;

double dot(const Vec3& a, const Vec3& b) {
    return a[0] * b[0] + a[1] * b[1] + a[2] * b[2];
}

Vec3 cross(const Vec3& a, const Vec3& b) {
    return {a[1] * b[2] - a[2] * b[1], a[2] * b[0] - a[0] * b[2], a[0] * b[1] - a[1] * b[0]};
}

// A zero vector stays zero rather than turning into NaNs.
Vec3 normalised(const Vec3& v) {
    double length = std::sqrt(dot(v, v));
    if (length == 0) length = 1;
    return {v[0] / length, v[1] / length, v[2] / length};
}

double smoothstep(double t) {
    return t * t * (3 - 2 * t);
}

} // namespace

BotAvatarCapFrame capFrame(const PlasticRig& rig) {
    // The light is given in the avatar's frame; the cap turns with the roll, so turn it back.
    const double c = std::cos(rig.roll);
    const double s = std::sin(rig.roll);
    const double x = c * rig.lx + s * rig.ly;
    const double y = c * rig.ly - s * rig.lx;
    const double sigma = rig.facing < 0 ? -1 : 1;
    // Edge-on, the light's depth would flip from front to back in one frame; fade it out instead.
    const double phi = std::min(std::abs(rig.facing) / 0.16, 1.0);

    // The transpose of the slices' yaw-then-pitch projection, z reversed while the back faces us, so
    // the back is lit as a front of its own.
    const auto rot = [&rig, sigma](const Vec3& v, double k) {
        return Vec3{v[0] * rig.cy + v[1] * rig.sp * rig.sy - v[2] * rig.cp * rig.sy, v[1] * rig.cp + v[2] * rig.sp,
                    sigma * k * (v[0] * rig.sy - v[1] * rig.sp * rig.cy + v[2] * rig.cp * rig.cy)};
    };

    BotAvatarCapFrame frame;
    frame.L = normalised(rot({x * E_XY, y * E_XY, E_Z}, phi));
    frame.V = normalised(rot({0, 0, 1}, 1));
    frame.H = normalised({frame.L[0] + frame.V[0], frame.L[1] + frame.V[1], frame.L[2] + frame.V[2]});
    frame.U = normalised(rot({x, y, 0}, 1));

    // A soft window light turned 10° from the light's own direction.
    const Vec3 w = normalised({(SIN10 * x - COS10 * y) * 0.55, (COS10 * x + SIN10 * y) * 0.55, 0.83});
    double across = std::sqrt(w[0] * w[0] + w[1] * w[1]);
    if (across == 0) across = 1;
    const Vec3 a{w[1] / across, -w[0] / across, 0};
    const Vec3 b = cross(w, a);
    frame.W = normalised(rot(w, 1));
    frame.A = normalised(rot(a, 1));
    frame.B = normalised(rot(b, 1));
    return frame;
}

MatcapExponents matcapExponents(double spread) {
    // The avatar's animator keeps spread within 0.4…2.5, so both quotients are finite.
    assert(spread > 0);
    return {int(std::lround(std::min(110 / std::pow(spread, 1.3), 90.0))), int(std::lround(std::max(8 / spread, 2.0)))};
}

const ToneLut& toneLut() {
    static const ToneLut table = [] {
        ToneLut t{};
        for (size_t i = 0; i < t.size(); ++i) {
            double v = (double(i) + 0.5) / 819.2;
            if (v > 0.75) v = 0.75 + 0.25 * (1 - std::exp(-4 * (v - 0.75)));
            const double encoded = v <= 0.0031308 ? 12.92 * v : 1.055 * std::pow(v, 1 / 2.4) - 0.055;
            t[i] = float(encoded * 255);
        }
        return t;
    }();
    return table;
}

int toneIndex(double out) {
    // Written so that NaN lands on the first entry rather than in an undefined conversion.
    if (!(out > 0)) return 0;
    if (out >= 2.5) return 2047;
    return int(out * 819.2);
}

std::shared_ptr<const PowLut> powLut(int e) {
    // One table per exponent, emptied past 16: the materials use a handful of exponents, and a table
    // is a few KiB.
    static std::unordered_map<int, std::shared_ptr<const PowLut>> tables;
    if (const auto found = tables.find(e); found != tables.end()) return found->second;
    auto table = std::make_shared<PowLut>();
    for (size_t k = 0; k < table->size(); ++k) (*table)[k] = std::pow(double(k) * 0.0009765625, e);
    if (tables.size() > 16) tables.clear();
    tables.emplace(e, table);
    return table;
}

void buildMatcap(Matcap& matcap, const Vec3& baseLinear, const BotAvatarCapFrame& frame,
                 const BotAvatarMaterial& material) {
    const double m = std::max({baseLinear[0], baseLinear[1], baseLinear[2], 0.05});
    const double ambient = std::max(0.3 - 0.15 * material.shadow, 0.03);
    const double wrap = 0.14 * material.spread + 0.15;
    const MatcapExponents exponents = matcapExponents(material.spread);
    const std::shared_ptr<const PowLut> sharp = powLut(exponents.sharp);
    const std::shared_ptr<const PowLut> broad = powLut(exponents.broad);
    const PowLut& p1 = *sharp;
    const PowLut& p2 = *broad;
    const ToneLut& tone = toneLut();
    const auto& [L, V, H, U, W, A, B] = frame;

    // Per channel: the ambient share is tinted by the base itself, so saturated colours stay rich
    // in the shade.
    Vec3 ambientTint{};
    for (size_t ch = 0; ch < 3; ++ch) ambientTint[ch] = ambient * baseLinear[ch] / m;

    for (int row = 0; row < MATCAP_M; ++row) {
        for (int column = 0; column < MATCAP_M; ++column) {
            double x = 2.0 * column / 63 - 1;
            double y = 2.0 * row / 63 - 1;
            double q = x * x + y * y;
            if (q > 1.14) continue;
            // Beyond the silhouette the apron repeats the silhouette's normal, so the form's
            // bilinear footprints along the edge never blend in unlit texels.
            if (q > 1) {
                const double r = std::sqrt(q);
                x /= r;
                y /= r;
                q = 1;
            }
            const Vec3 n{x, y, std::sqrt(1 - q)};
            const double nv = std::max(dot(V, n), 0.0);
            const auto j = size_t(std::clamp(dot(H, n), 0.0, 1.0) * 1024);
            const Vec3 R{2 * nv * n[0] - V[0], 2 * nv * n[1] - V[1], 2 * nv * n[2] - V[2]};

            const double t = std::clamp(dot(U, R) + 0.4, 0.0, 1.0);

            double window = 0;
            const double wr = dot(W, R);
            if (wr > 0.5) {
                const double u = std::abs(dot(A, R)) / wr;
                const double v = std::abs(dot(B, R)) / wr;
                const double tu = u <= WINDOW_U0 ? 0 : u >= WINDOW_U1 ? 1 : (u - WINDOW_U0) / 0.24;
                const double tv = v <= 0.06 ? 0 : v >= 0.18 ? 1 : (v - 0.06) / 0.12;
                window = (1 - smoothstep(tu)) * (1 - smoothstep(tv));
            }

            const double d = (wrap + dot(L, n)) / (wrap + 1);
            const double diffuse = d < 0 ? 0 : std::min(d, 1.0) * 0.85;
            const double f = 1 - nv;
            const double f2 = f * f;
            const double f3 = f2 * f;
            const double spec =
                (1 + 3 * f3 * f2) * (material.highlight * 0.45 * p1[j] + material.highlight * 0.1 * p2[j]);
            const double rimT =
                material.rim * 0.3 * f3 * (smoothstep(t) * 0.55 + 0.45) + material.highlight * 0.11 * window;

            float* texel = &matcap[size_t((row * MATCAP_M + column) * 3)];
            for (size_t ch = 0; ch < 3; ++ch) {
                const double out = baseLinear[ch] * (ambientTint[ch] + diffuse) + spec * WARM[ch] + rimT * ENV[ch];
                texel[ch] = tone[size_t(toneIndex(out))];
            }
        }
    }
}

} // namespace kivo
