#include "platform/thumbnails/png_scaled_reader.h"

#include <QtEndian>

#include <isa-l/crc.h>
#include <isa-l/igzip_lib.h>
#include <png.h>

#include <algorithm>
#include <condition_variable>
#include <csetjmp>
#include <cstring>
#include <deque>
#include <memory>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

namespace kivo::PngScaledReader {

namespace {

// The signature, then the header chunk's length and type, then its width and height.
constexpr qint64 headerBytes = 24;

// The last of the seven passes of an interlaced file: every odd row, whole.
constexpr int lastPass = 6;

// The file as libpng is handed it: its own chunks up to its image data; that data inflated here and
// handed on in stored blocks, which libpng's own inflater merely copies; then the end. Inflating took
// three quarters of the reading in zlib, which libpng is built on; ISA-L's inflater takes half the
// time. The checks the file's bytes owe are made here: each chunk's CRC (a critical chunk's, that is:
// libpng checks the others) and the data's Adler-32 sum, so libpng is told to skip its own over the
// stored blocks. The image data is inflated on a thread of its own, a few blocks ahead of libpng,
// which meanwhile undoes the rows' filters: the two take about as long. Only a block of the file and
// a few of the image data are ever held.
class Unpacked {
public:
    explicit Unpacked(const ByteSource& source) : file_(source), inflater_(std::make_unique<inflate_state>()) {
        isal_inflate_init(inflater_.get());
        inflater_->crc_flag = ISAL_ZLIB;
    }
    Unpacked(const Unpacked&) = delete;
    Unpacked& operator=(const Unpacked&) = delete;
    // libpng may stop reading at any block (a damaged row): the inflating stops too.
    ~Unpacked() {
        if (!inflating_.joinable()) return;
        {
            const std::lock_guard lock(mutex_);
            stopped_ = true;
        }
        changed_.notify_all();
        inflating_.join();
    }

    // The next `length` bytes libpng reads; false when the file is damaged or cut short.
    bool read(png_bytep data, size_t length) {
        while (length > 0) {
            if (at_ == piece_.size() && !next()) return false;
            const size_t taken = std::min(length, piece_.size() - at_);
            std::memcpy(data, piece_.data() + at_, taken);
            at_ += taken;
            data += taken;
            length -= taken;
        }
        return true;
    }

private:
    enum class Stage { signature, chunks, passing, image, end, over };

    // A chunk of image data for libpng, and whether it ends the data.
    struct Block {
        std::vector<uchar> bytes;
        bool last = false;
    };

    // A chunk holds at most 2³¹ − 1 bytes; a stored block at most 65,535.
    static constexpr quint32 largestChunk = 0x7fffffff;
    static constexpr size_t blockBytes = 65'535;
    static constexpr size_t inputBytes = size_t(64) << 10;
    static constexpr size_t blocksAhead = 8;

    bool fill(uchar* data, qint64 length) { return file_.read(reinterpret_cast<char*>(data), length) == length; }

    // The next piece of the stream into piece_.
    bool next() {
        piece_.clear();
        at_ = 0;
        switch (stage_) {
        case Stage::signature:
            piece_.resize(8);
            stage_ = Stage::chunks;
            return fill(piece_.data(), 8);
        case Stage::chunks:
            return chunk();
        case Stage::passing:
            return pass();
        case Stage::image:
            return take();
        case Stage::end:
            // An empty IEND chunk and its CRC.
            piece_ = {0, 0, 0, 0, 'I', 'E', 'N', 'D', 0xae, 0x42, 0x60, 0x82};
            stage_ = Stage::over;
            return true;
        case Stage::over:
            break;
        }
        return false;
    }

    // A chunk's length and type; the image data is read on as image(), any other chunk passed on.
    bool header(quint32& length, uchar (&type)[4]) {
        uchar bytes[8];
        if (!fill(bytes, 8)) return false;
        length = qFromBigEndian<quint32>(bytes);
        std::memcpy(type, bytes + 4, 4);
        crc_ = crc32_gzip_refl(0, type, 4);
        return length <= largestChunk;
    }

    bool chunk() {
        uchar type[4];
        if (!header(left_, type)) return false;
        if (std::memcmp(type, "IDAT", 4) == 0) {
            stage_ = Stage::image;
            try {
                inflating_ = std::thread([this] { inflateAhead(); });
            } catch (const std::system_error&) {
                // No thread to be had: the data is inflated as libpng asks for it.
            }
            return take();
        }
        critical_ = (type[0] & 0x20) == 0;
        piece_.resize(8);
        qToBigEndian<quint32>(left_, piece_.data());
        std::memcpy(piece_.data() + 4, type, 4);
        stage_ = Stage::passing;
        return true;
    }

    // The chunk's data, a block at a time, then its CRC.
    bool pass() {
        if (left_ == 0) {
            piece_.resize(4);
            stage_ = Stage::chunks;
            return fill(piece_.data(), 4) && (!critical_ || qFromBigEndian<quint32>(piece_.data()) == crc_);
        }
        piece_.resize(std::min<size_t>(left_, inputBytes));
        if (!fill(piece_.data(), qint64(piece_.size()))) return false;
        crc_ = crc32_gzip_refl(crc_, piece_.data(), piece_.size());
        left_ -= quint32(piece_.size());
        return true;
    }

    // More of the image data for the inflater: the rest of this chunk, or the next, which must hold
    // image data too while the data has not ended.
    bool more() {
        while (left_ == 0) {
            uchar stored[4];
            if (!fill(stored, 4) || qFromBigEndian<quint32>(stored) != crc_) return false;
            uchar type[4];
            if (!header(left_, type) || std::memcmp(type, "IDAT", 4) != 0) return false;
        }
        input_.resize(std::min<size_t>(left_, inputBytes));
        if (!fill(input_.data(), qint64(input_.size()))) return false;
        crc_ = crc32_gzip_refl(crc_, input_.data(), input_.size());
        left_ -= quint32(input_.size());
        inflater_->next_in = input_.data();
        inflater_->avail_in = quint32(input_.size());
        return true;
    }

    // The next block of image data into piece_: from the thread that inflates, or inflated here.
    bool take() {
        Block block;
        if (!inflating_.joinable()) {
            if (!image(block)) return false;
        } else {
            std::unique_lock lock(mutex_);
            changed_.wait(lock, [&] { return !ready_.empty() || failed_; });
            if (ready_.empty()) return false;
            block = std::move(ready_.front());
            ready_.pop_front();
            lock.unlock();
            changed_.notify_all();
        }
        piece_ = std::move(block.bytes);
        at_ = 0;
        if (block.last) stage_ = Stage::end;
        return true;
    }

    // On the inflating thread: block after block, at most blocksAhead of libpng, until the last, a
    // damaged file, or libpng's end.
    void inflateAhead() {
        for (;;) {
            Block block;
            const bool made = image(block);
            std::unique_lock lock(mutex_);
            if (!made) {
                failed_ = true;
                lock.unlock();
                changed_.notify_all();
                return;
            }
            changed_.wait(lock, [&] { return ready_.size() < blocksAhead || stopped_; });
            if (stopped_) return;
            const bool last = block.last;
            ready_.push_back(std::move(block));
            lock.unlock();
            changed_.notify_all();
            if (last) return;
        }
    }

    // One chunk of image data in the stream libpng reads: the zlib header first, then a stored block
    // of what was inflated, and after the data's last byte an empty last block and the data's sum.
    bool image(Block& block) {
        std::vector<uchar>& piece = block.bytes;
        constexpr size_t chunkHeader = 8;
        const size_t zlibHeader = first_ ? 2 : 0;
        constexpr size_t blockHeader = 5;
        const size_t start = chunkHeader + zlibHeader + blockHeader;
        piece.resize(start + blockBytes);
        inflater_->next_out = piece.data() + start;
        inflater_->avail_out = quint32(blockBytes);
        while (inflater_->avail_out > 0 && inflater_->block_state != ISAL_BLOCK_FINISH) {
            if (inflater_->avail_in == 0 && !more()) return false;
            const quint32 in = inflater_->avail_in;
            const quint32 out = inflater_->avail_out;
            if (isal_inflate(inflater_.get()) != ISAL_DECOMP_OK) return false;
            // Neither taken nor given: nothing more will come of this data.
            if (in == inflater_->avail_in && out == inflater_->avail_out &&
                inflater_->block_state != ISAL_BLOCK_FINISH) {
                return false;
            }
        }
        const auto inflated = quint16(blockBytes - inflater_->avail_out);
        const bool last = inflater_->block_state == ISAL_BLOCK_FINISH;
        piece.resize(start + inflated);
        uchar* at = piece.data() + chunkHeader;
        if (first_) {
            // Deflate with a 32 KB window, no dictionary, a multiple of 31.
            *at++ = 0x78;
            *at++ = 0x01;
            first_ = false;
        }
        *at++ = 0x00;
        qToLittleEndian<quint16>(inflated, at);
        qToLittleEndian<quint16>(quint16(~inflated), at + 2);
        if (last) {
            const uchar end[] = {0x01, 0x00, 0x00, 0xff, 0xff};
            piece.insert(piece.end(), std::begin(end), std::end(end));
            uchar sum[4];
            qToBigEndian<quint32>(inflater_->crc, sum);
            piece.insert(piece.end(), std::begin(sum), std::end(sum));
            block.last = true;
        }
        qToBigEndian<quint32>(quint32(piece.size() - chunkHeader), piece.data());
        std::memcpy(piece.data() + 4, "IDAT", 4);
        // libpng skips the CRCs of critical chunks, these among them: the file's were checked here.
        piece.insert(piece.end(), 4, 0);
        return true;
    }

    SourceDevice file_;
    std::unique_ptr<inflate_state> inflater_;
    Stage stage_ = Stage::signature;
    std::vector<uchar> piece_;
    size_t at_ = 0;
    std::vector<uchar> input_;
    // What is left of the chunk being read, and its CRC so far.
    quint32 left_ = 0;
    quint32 crc_ = 0;
    bool critical_ = false;
    bool first_ = true;
    // The thread that inflates ahead, and the blocks it made that libpng has still to read.
    std::thread inflating_;
    std::mutex mutex_;
    std::condition_variable changed_;
    std::deque<Block> ready_;
    bool failed_ = false;
    bool stopped_ = false;
};

void readInput(png_structp png, png_bytep data, size_t length) {
    if (!static_cast<Unpacked*>(png_get_io_ptr(png))->read(data, length)) {
        png_error(png, "damaged or cut short"); // Untranslated: libpng's log only.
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
    Unpacked input(source);
    png_set_read_fn(reading.png, &input, readInput);
    // The CRCs of the critical chunks and the data's sum are checked as the file is unpacked; those
    // of the stored blocks libpng is handed are not worth checking again.
    png_set_crc_action(reading.png, PNG_CRC_QUIET_USE, PNG_CRC_DEFAULT);
    png_set_option(reading.png, PNG_IGNORE_ADLER32, PNG_OPTION_ON);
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
