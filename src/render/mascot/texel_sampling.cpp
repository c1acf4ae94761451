#include "render/mascot/texel_sampling.h"

#include <cmath>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif
#if defined(__x86_64__)
#include <immintrin.h>
#endif

namespace kivo {

namespace {

// Two premultiplied pixels packed in 32 bits, mixed by t/256 of the second, channel by channel.
quint32 mixPixels(quint32 a, quint32 b, quint32 t) {
    const quint32 rb = (((a & 0xff00ff) * (256 - t) + (b & 0xff00ff) * t) >> 8) & 0xff00ff;
    const quint32 ag = (((a >> 8) & 0xff00ff) * (256 - t) + ((b >> 8) & 0xff00ff) * t) & 0xff00ff00;
    return rb | ag;
}

// The four pixels top[0], top[1], bottom[0], bottom[1] mixed as mixPixels mixes them: across by t/256
// of the right ones, then down by u/256 of the bottom row. Where the processor has them the channels
// of all four are mixed side by side, with the same roundings.
[[gnu::always_inline]] inline quint32 mixSquare(const quint32* top, const quint32* bottom, quint32 t, quint32 u) {
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i whole = _mm_set1_epi16(256);
    // The top pair's and the bottom pair's pixels interleaved: top left, bottom left, top right, bottom right.
    const __m128i square = _mm_unpacklo_epi32(_mm_loadl_epi64(reinterpret_cast<const __m128i*>(top)),
                                              _mm_loadl_epi64(reinterpret_cast<const __m128i*>(bottom)));
    // Both weights in one register, each spread over the lanes that take it.
    const __m128i weights = _mm_cvtsi32_si128(int(t | (u << 16)));
    const __m128i across = _mm_unpacklo_epi64(_mm_shufflelo_epi16(weights, 0x00), _mm_shufflelo_epi16(weights, 0x00));
    const __m128i down = _mm_shufflelo_epi16(weights, 0x55);
    // A channel's mix is at most 255 × 256 and fits sixteen bits.
    const __m128i lefts = _mm_mullo_epi16(_mm_unpacklo_epi8(square, zero), _mm_sub_epi16(whole, across));
    const __m128i rights = _mm_mullo_epi16(_mm_unpackhi_epi8(square, zero), across);
    const __m128i rows = _mm_srli_epi16(_mm_add_epi16(lefts, rights), 8);
    const __m128i mixed = _mm_srli_epi16(_mm_add_epi16(_mm_mullo_epi16(rows, _mm_sub_epi16(whole, down)),
                                                       _mm_mullo_epi16(_mm_srli_si128(rows, 8), down)),
                                         8);
    return quint32(_mm_cvtsi128_si32(_mm_packus_epi16(mixed, zero)));
#else
    return mixPixels(mixPixels(top[0], top[1], t), mixPixels(bottom[0], bottom[1], t), u);
#endif
}

// The texel image's square at (x0, y0), whose right or bottom texels lie past the image's edges and
// repeat from its other side. Rare, so never inlined: it would take the registers of the loops that
// sample the image's inside.
[[gnu::noinline]] quint32 sampleTexelsAcrossEdges(const uchar* bits, qsizetype stride, int w, int h, int x0, int y0,
                                                  quint32 tx, quint32 ty) {
    const auto wrap = [](int v, int n) { return ((v % n) + n) % n; };
    const int xa = wrap(x0, w);
    const int xb = wrap(x0 + 1, w);
    const auto* top = reinterpret_cast<const quint32*>(bits + wrap(y0, h) * stride);
    const auto* bottom = reinterpret_cast<const quint32*>(bits + wrap(y0 + 1, h) * stride);
    return mixPixels(mixPixels(top[xa], top[xb], tx), mixPixels(bottom[xa], bottom[xb], tx), ty);
}

// Where the texel square at texel coordinates (x, y) starts, and how far into it (x, y) lies, in
// 256ths. Texel centres lie at half coordinates.
struct TexelSquare {
    int x0;
    int y0;
    quint32 tx;
    quint32 ty;
};

TexelSquare texelSquare(TexelFixed x, TexelFixed y) {
    x -= 32768;
    y -= 32768;
    return {int(x >> 16), int(y >> 16), quint32((x >> 8) & 0xff), quint32((y >> 8) & 0xff)};
}

bool insideTexels(const TexelSquare& square, int w, int h) {
    return square.x0 >= 0 && square.x0 + 1 < w && square.y0 >= 0 && square.y0 + 1 < h;
}

// The image's pixel at texel coordinates (x, y); with `Inside`, its square lies inside the image.
// Inlined: it runs for every pixel of a row, and a call costs as much as the work.
template <bool Inside>
[[gnu::always_inline]] inline quint32 sampleTexels(const uchar* bits, qsizetype stride, int w, int h, TexelFixed x,
                                                   TexelFixed y) {
    const TexelSquare square = texelSquare(x, y);
    if (Inside || insideTexels(square, w, h)) {
        const auto* top = reinterpret_cast<const quint32*>(bits + square.y0 * stride) + square.x0;
        const auto* bottom = reinterpret_cast<const quint32*>(bits + (square.y0 + 1) * stride) + square.x0;
        return mixSquare(top, bottom, square.tx, square.ty);
    }
    return sampleTexelsAcrossEdges(bits, stride, w, h, square.x0, square.y0, square.tx, square.ty);
}

template <bool Inside>
void sampleEach(quint32* pixels, int count, const uchar* bits, qsizetype stride, int w, int h, TexelFixed x,
                TexelFixed y, TexelFixed dx, TexelFixed dy) {
    for (int column = 0; column < count; ++column, x += dx, y += dy)
        pixels[column] = sampleTexels<Inside>(bits, stride, w, h, x, y);
}

#if defined(__x86_64__)

// Eight pixels' squares mixed as mixSquare mixes one: the left and right texels of the top rows, of the
// bottom rows, with the weights across and down spread over each pixel's channels.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i
mixSquares(__m256i across, __m256i down, __m256i topLeft, __m256i topRight, __m256i bottomLeft, __m256i bottomRight) {
    const __m256i whole = _mm256_set1_epi16(256);
    const __m256i keep = _mm256_sub_epi16(whole, across);
    const __m256i top =
        _mm256_srli_epi16(_mm256_add_epi16(_mm256_mullo_epi16(topLeft, keep), _mm256_mullo_epi16(topRight, across)), 8);
    const __m256i bottom = _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(bottomLeft, keep), _mm256_mullo_epi16(bottomRight, across)), 8);
    return _mm256_srli_epi16(
        _mm256_add_epi16(_mm256_mullo_epi16(top, _mm256_sub_epi16(whole, down)), _mm256_mullo_epi16(bottom, down)), 8);
}

// The left and right texels of pixels k, k + 1, k + 4 and k + 5 on `row`, from their squares' corners:
// each pixel's pair side by side, then within each half of the register the lefts apart from the rights.
[[gnu::target("avx2"), gnu::always_inline]] inline __m256i texelPairs(const uchar* row, const int* corner, int k) {
    const auto pair = [row, corner](int at) {
        return _mm_loadl_epi64(reinterpret_cast<const __m128i*>(row + qsizetype(corner[at]) * 4));
    };
    const __m128i low = _mm_unpacklo_epi64(pair(k), pair(k + 1));
    const __m128i high = _mm_unpacklo_epi64(pair(k + 4), pair(k + 5));
    return _mm256_shuffle_epi32(_mm256_set_m128i(high, low), 0xd8);
}

// The inside of the image eight pixels at a time, the rest one at a time. Every square lies inside,
// so the coordinates, offset to the squares' corners, fit 32 bits and a square's corner is found by
// multiplying halves: column + row × texels per line, in one step.
[[gnu::target("avx2")]] void sampleInsideWide(quint32* pixels, int count, const uchar* bits, qsizetype stride, int w,
                                              int h, TexelFixed x, TexelFixed y, TexelFixed dx, TexelFixed dy) {
    const auto x0 = int(x - 32768);
    const auto y0 = int(y - 32768);
    const auto stepX = int(dx);
    const auto stepY = int(dy);
    const __m256i lanes = _mm256_setr_epi32(0, 1, 2, 3, 4, 5, 6, 7);
    __m256i xs = _mm256_add_epi32(_mm256_set1_epi32(x0), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(stepX)));
    __m256i ys = _mm256_add_epi32(_mm256_set1_epi32(y0), _mm256_mullo_epi32(lanes, _mm256_set1_epi32(stepY)));
    const __m256i eightX = _mm256_set1_epi32(stepX * 8);
    const __m256i eightY = _mm256_set1_epi32(stepY * 8);
    const __m256i perRow = _mm256_set1_epi32(int(1 | (quint32(stride / 4) << 16)));
    const __m256i rowHalf = _mm256_set1_epi32(int(0xffff0000u));
    const __m256i fraction = _mm256_set1_epi32(0xff);
    const __m256i zero = _mm256_setzero_si256();
    const uchar* below = bits + stride;
    int column = 0;
    for (; column + 8 <= count; column += 8) {
        const __m256i corners =
            _mm256_madd_epi16(_mm256_or_si256(_mm256_srli_epi32(xs, 16), _mm256_and_si256(ys, rowHalf)), perRow);
        alignas(32) int corner[8];
        _mm256_store_si256(reinterpret_cast<__m256i*>(corner), corners);
        const __m256i top01 = texelPairs(bits, corner, 0);
        const __m256i top23 = texelPairs(bits, corner, 2);
        const __m256i bottom01 = texelPairs(below, corner, 0);
        const __m256i bottom23 = texelPairs(below, corner, 2);
        const __m256i topLeft = _mm256_unpacklo_epi64(top01, top23);
        const __m256i topRight = _mm256_unpackhi_epi64(top01, top23);
        const __m256i bottomLeft = _mm256_unpacklo_epi64(bottom01, bottom23);
        const __m256i bottomRight = _mm256_unpackhi_epi64(bottom01, bottom23);
        // The weights in both halves of each pixel's lane, then spread over its four channels.
        const __m256i t = _mm256_and_si256(_mm256_srli_epi32(xs, 8), fraction);
        const __m256i u = _mm256_and_si256(_mm256_srli_epi32(ys, 8), fraction);
        const __m256i across = _mm256_or_si256(t, _mm256_slli_epi32(t, 16));
        const __m256i down = _mm256_or_si256(u, _mm256_slli_epi32(u, 16));
        const __m256i low = mixSquares(_mm256_unpacklo_epi32(across, across), _mm256_unpacklo_epi32(down, down),
                                       _mm256_unpacklo_epi8(topLeft, zero), _mm256_unpacklo_epi8(topRight, zero),
                                       _mm256_unpacklo_epi8(bottomLeft, zero), _mm256_unpacklo_epi8(bottomRight, zero));
        const __m256i high =
            mixSquares(_mm256_unpackhi_epi32(across, across), _mm256_unpackhi_epi32(down, down),
                       _mm256_unpackhi_epi8(topLeft, zero), _mm256_unpackhi_epi8(topRight, zero),
                       _mm256_unpackhi_epi8(bottomLeft, zero), _mm256_unpackhi_epi8(bottomRight, zero));
        _mm256_storeu_si256(reinterpret_cast<__m256i*>(pixels + column), _mm256_packus_epi16(low, high));
        xs = _mm256_add_epi32(xs, eightX);
        ys = _mm256_add_epi32(ys, eightY);
    }
    // The wide registers' upper halves cleared before the code without them runs: left set, they slow
    // down every instruction of that code that writes a register, long after this row.
    _mm256_zeroupper();
    sampleEach<true>(pixels + column, count - column, bits, stride, w, h, x + column * dx, y + column * dy, dx, dy);
}

bool hasWideKernel() {
    static const bool has = __builtin_cpu_supports("avx2");
    return has;
}

#endif

} // namespace

TexelFixed texelFixed(double coordinate) {
    return TexelFixed(std::llround(coordinate * 65536));
}

quint32 TexelWalk::at(int column) const {
    return sampleTexels<false>(texels.constBits(), texels.bytesPerLine(), texels.width(), texels.height(),
                               x + column * dx, y + column * dy);
}

void sampleTexelRow(quint32* pixels, int count, const TexelWalk& walk, TexelKernel kernel) {
    if (count <= 0) return;
    const uchar* bits = walk.texels.constBits();
    const qsizetype stride = walk.texels.bytesPerLine();
    const int w = walk.texels.width();
    const int h = walk.texels.height();
    // The coordinates are linear along the row: when both ends sample inside the image, every pixel
    // between does, and none is checked.
    const TexelFixed last = count - 1;
    if (!insideTexels(texelSquare(walk.x, walk.y), w, h) ||
        !insideTexels(texelSquare(walk.x + last * walk.dx, walk.y + last * walk.dy), w, h)) {
        sampleEach<false>(pixels, count, bits, stride, w, h, walk.x, walk.y, walk.dx, walk.dy);
        return;
    }
#if defined(__x86_64__)
    // A square's corner is found from halves of 16 bits.
    if (kernel == TexelKernel::widest && hasWideKernel() && stride / 4 < 32768 && h < 32768) {
        sampleInsideWide(pixels, count, bits, stride, w, h, walk.x, walk.y, walk.dx, walk.dy);
        return;
    }
#else
    Q_UNUSED(kernel);
#endif
    sampleEach<true>(pixels, count, bits, stride, w, h, walk.x, walk.y, walk.dx, walk.dy);
}

} // namespace kivo
