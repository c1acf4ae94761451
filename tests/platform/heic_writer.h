/*
 * Encodes a picture as HEIC in memory, for use as test data. The pixels are converted to 8-bit
 * RGB, copied into a libheif image, encoded at quality 90 and collected in a byte array; if there
 * is no encoder or encoding fails, the result is empty.
 */
#pragma once

#include <QByteArray>
#include <QImage>

#include <libheif/heif.h>

#include <cstring>
#include <memory>

namespace kivo::testing {

// The picture as HEIC, made with libheif's HEVC encoder; empty when this libheif has none.
inline QByteArray heicOf(const QImage& picture) {
    const QImage rgb = picture.convertToFormat(QImage::Format_RGB888);
    heif_encoder* encoder = nullptr;
    std::unique_ptr<heif_context, void (*)(heif_context*)> context(heif_context_alloc(), heif_context_free);
    if (heif_context_get_encoder_for_format(context.get(), heif_compression_HEVC, &encoder).code != heif_error_Ok) {
        return {};
    }
    heif_image* image = nullptr;
    heif_image_create(rgb.width(), rgb.height(), heif_colorspace_RGB, heif_chroma_interleaved_RGB, &image);
    heif_image_add_plane(image, heif_channel_interleaved, rgb.width(), rgb.height(), 8);
    int stride = 0;
    uint8_t* pixels = heif_image_get_plane(image, heif_channel_interleaved, &stride);
    // Rows are copied one at a time because both sides may pad them differently: QImage aligns
    // rows to 4 bytes, so 5 pixels take 15 bytes of a 16-byte row, while libheif reports its own
    // stride.
    for (int y = 0; y < rgb.height(); ++y) {
        std::memcpy(pixels + y * stride, rgb.constScanLine(y), size_t(3 * rgb.width()));
    }
    heif_encoder_set_lossy_quality(encoder, 90);
    const bool encoded =
        heif_context_encode_image(context.get(), image, encoder, nullptr, nullptr).code == heif_error_Ok;
    // Released before the result is looked at, so that both ways out free them.
    heif_image_release(image);
    heif_encoder_release(encoder);
    if (!encoded) {
        return {};
    }
    QByteArray bytes;
    heif_writer writer{};
    writer.writer_api_version = 1;
    // libheif takes a plain function pointer, so the lambda captures nothing and gets the byte
    // array through `target`.
    writer.write = [](heif_context*, const void* data, size_t size, void* target) {
        static_cast<QByteArray*>(target)->append(static_cast<const char*>(data), qsizetype(size));
        return heif_error{heif_error_Ok, heif_suberror_Unspecified, ""};
    };
    heif_context_write(context.get(), &writer, &bytes);
    return bytes;
}

} // namespace kivo::testing
