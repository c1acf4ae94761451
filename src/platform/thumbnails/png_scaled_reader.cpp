#include "platform/thumbnails/png_scaled_reader.h"

#include <QtEndian>

#include <png.h>

#include <csetjmp>
#include <cstring>
#include <vector>

namespace kivo::PngScaledReader {

namespace {

// The signature, then the header chunk's length and type, then its width and height.
constexpr qint64 headerBytes = 24;

// The last of the seven passes of an interlaced file: every odd row, whole.
constexpr int lastPass = 6;

void readInput(png_structp png, png_bytep data, size_t length) {
    auto* input = static_cast<SourceDevice*>(png_get_io_ptr(png));
    if (input->read(reinterpret_cast<char*>(data), qint64(length)) != qint64(length)) {
        png_error(png, "cut short"); // Untranslated: libpng's log only.
    }
}

// A damaged file is simply no picture: nothing is printed, and libpng returns to the setjmp below.
[[noreturn]] void fail(png_structp png, png_const_charp) {
    png_longjmp(png, 1);
}
void ignore(png_structp, png_const_charp) {}

// The rows of the file, averaged into the picture as they come: premultiplied sums of the pixels that
// fall on each pixel of the picture's current row.
class Shrinker {
public:
    Shrinker(int width, int rows, QSize size)
        : rows_(rows), picture_(size, QImage::Format_RGBA8888_Premultiplied), column_(size_t(width)),
          sums_(size_t(size.width()) * 4), counts_(size_t(size.width())) {
        for (int x = 0; x < width; ++x) {
            column_[size_t(x)] = int(qint64(x) * size.width() / width);
        }
    }

    bool valid() const { return !picture_.isNull(); }

    // Row `row` of the rows read, RGBA of 8 bits each.
    void add(const png_byte* pixels, int row) {
        const int target = int(qint64(row) * picture_.height() / rows_);
        if (target != current_) {
            flush();
            current_ = target;
        }
        const int* column = column_.data();
        quint64* sums = sums_.data();
        quint64* counts = counts_.data();
        for (const int* end = column + column_.size(); column != end; ++column, pixels += 4) {
            const quint64 alpha = pixels[3];
            quint64* sum = sums + *column * 4;
            sum[0] += pixels[0] * alpha;
            sum[1] += pixels[1] * alpha;
            sum[2] += pixels[2] * alpha;
            sum[3] += alpha;
            ++counts[*column];
        }
    }

    QImage take() {
        flush();
        return std::move(picture_);
    }

private:
    void flush() {
        if (current_ < 0) {
            return;
        }
        uchar* line = picture_.scanLine(current_);
        for (size_t x = 0; x < counts_.size(); ++x) {
            const quint64 count = qMax<quint64>(counts_[x], 1);
            const quint64* sum = &sums_[x * 4];
            for (int channel = 0; channel < 3; ++channel) {
                line[x * 4 + size_t(channel)] = uchar((sum[channel] + 255 * count / 2) / (255 * count));
            }
            line[x * 4 + 3] = uchar((sum[3] + count / 2) / count);
        }
        std::fill(sums_.begin(), sums_.end(), 0);
        std::fill(counts_.begin(), counts_.end(), 0);
    }

    int rows_;
    QImage picture_;
    std::vector<int> column_;
    std::vector<quint64> sums_;
    std::vector<quint64> counts_;
    int current_ = -1;
};

struct Header {
    png_uint_32 width = 0;
    png_uint_32 height = 0;
    bool interlaced = false;
};

// Reads the header and sets the reading up for 8-bit RGBA. No object with a destructor lives in this
// frame or in readRows', so that libpng's longjmp out of a damaged file skips none.
bool readHeader(png_structp png, png_infop info, Header& header) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    png_read_info(png, info);
    int depth = 0;
    int colour = 0;
    int interlace = 0;
    png_get_IHDR(png, info, &header.width, &header.height, &depth, &colour, &interlace, nullptr, nullptr);
    header.interlaced = interlace != PNG_INTERLACE_NONE;
    png_set_expand(png);
    png_set_scale_16(png);
    png_set_gray_to_rgb(png);
    if ((colour & PNG_COLOR_MASK_ALPHA) == 0 && !png_get_valid(png, info, PNG_INFO_tRNS)) {
        png_set_add_alpha(png, 0xff, PNG_FILLER_AFTER);
    }
    png_read_update_info(png, info);
    return png_get_rowbytes(png, info) == size_t(header.width) * 4;
}

// Every row of the file, or of an interlaced file's passes, handing on the rows that hold whole rows of
// the picture: all of them, or those of the last pass.
bool readRows(png_structp png, const Header& header, png_bytep row, Shrinker& shrinker) {
    if (setjmp(png_jmpbuf(png))) {
        return false;
    }
    const int passes = header.interlaced ? PNG_INTERLACE_ADAM7_PASSES : 1;
    for (int pass = 0; pass < passes; ++pass) {
        const png_uint_32 rows = header.interlaced ? PNG_PASS_ROWS(header.height, pass) : header.height;
        const bool kept = !header.interlaced || pass == lastPass;
        // A pass with no column has no row in the file either.
        if (header.interlaced && PNG_PASS_COLS(header.width, pass) == 0) {
            continue;
        }
        for (png_uint_32 y = 0; y < rows; ++y) {
            png_read_row(png, row, nullptr);
            if (kept) {
                shrinker.add(row, int(y));
            }
        }
    }
    return true;
}

struct Reading {
    png_structp png = nullptr;
    png_infop info = nullptr;
    ~Reading() { png_destroy_read_struct(&png, info ? &info : nullptr, nullptr); }
};

} // namespace

QSize size(const QByteArray& bytes) {
    if (bytes.size() < headerBytes || png_sig_cmp(reinterpret_cast<png_const_bytep>(bytes.constData()), 0, 8) != 0 ||
        std::memcmp(bytes.constData() + 12, "IHDR", 4) != 0) {
        return {};
    }
    const quint32 width = qFromBigEndian<quint32>(bytes.constData() + 16);
    const quint32 height = qFromBigEndian<quint32>(bytes.constData() + 20);
    if (width == 0 || height == 0 || width > PNG_USER_WIDTH_MAX || height > PNG_USER_HEIGHT_MAX) {
        return {};
    }
    return QSize(int(width), int(height));
}

QImage read(const ByteSource& source, QSize size, qint64 pixelLimit) {
    const QSize own = PngScaledReader::size(source.read(0, headerBytes).value_or(QByteArray()));
    if (!own.isValid() || size.isEmpty() || size.width() > own.width() || size.height() > own.height() ||
        qint64(own.width()) * own.height() > pixelLimit) {
        return {};
    }
    Reading reading;
    reading.png = png_create_read_struct(PNG_LIBPNG_VER_STRING, nullptr, fail, ignore);
    if (!reading.png || !(reading.info = png_create_info_struct(reading.png))) {
        return {};
    }
    SourceDevice input(source);
    png_set_read_fn(reading.png, &input, readInput);
    Header header;
    if (!readHeader(reading.png, reading.info, header)) {
        return {};
    }
    const int rows = header.interlaced ? int(PNG_PASS_ROWS(header.height, lastPass)) : int(header.height);
    if (rows < size.height()) {
        return {};
    }
    Shrinker shrinker(int(header.width), rows, size);
    std::vector<png_byte> row(size_t(header.width) * 4);
    if (!shrinker.valid() || !readRows(reading.png, header, row.data(), shrinker)) {
        return {};
    }
    return shrinker.take();
}

} // namespace kivo::PngScaledReader
