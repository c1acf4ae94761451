#include "ui/support/artwork_images.h"

#include "platform/thumbnails/thumbnail_reader.h"

#include <QSize>

#include <list>

namespace kivo::ArtworkImages {

namespace {

constexpr int decodeSide = 1024;
constexpr std::size_t remembered = 32;

struct Entry {
    QByteArray bytes;
    QImage image;
};

// Most recently used first. A list this short is searched faster than a hash of the bytes is made:
// most lookups hand in the very array already stored, which compares equal at once.
std::list<Entry>& entries() {
    static std::list<Entry> list;
    return list;
}

} // namespace

QImage decoded(const QByteArray& bytes) {
    if (bytes.isEmpty()) {
        return {};
    }
    std::list<Entry>& list = entries();
    for (auto entry = list.begin(); entry != list.end(); ++entry) {
        const bool same = entry->bytes.constData() == bytes.constData() && entry->bytes.size() == bytes.size();
        if (same || entry->bytes == bytes) {
            list.splice(list.begin(), list, entry);
            return list.front().image;
        }
    }
    list.push_front(Entry{bytes, ThumbnailReader::decode(bytes, QSize(decodeSide, decodeSide))});
    if (list.size() > remembered) {
        list.pop_back();
    }
    return list.front().image;
}

} // namespace kivo::ArtworkImages
