#include "platform/pictures/remembered_pictures.h"

#include <QMutex>

#include <list>

namespace kivo::RememberedPictures {

namespace {

using ThumbnailReader::DecodeScope;

// Pictures and the bytes they were made of, which an entry keeps alive: a few dozen stickers' worth.
constexpr qint64 rememberedBytes = qint64(96) << 20;
constexpr size_t rememberedEntries = 24;

struct Entry {
    QByteArray bytes;
    QSize box;
    DecodeScope scope;
    QImage picture;
};

qint64 held(const Entry& entry) {
    return entry.picture.sizeInBytes() + entry.bytes.size();
}

// The same bytes are nearly always the very same array, shared from the pick to the views: that is
// told without comparing megabytes.
bool sameBytes(const QByteArray& a, const QByteArray& b) {
    return a.size() == b.size() && (a.constData() == b.constData() || a == b);
}

// Whatever a picture-only read makes, a read of documents makes too; a document's page is no picture.
bool answers(const Entry& entry, const QByteArray& bytes, QSize box, DecodeScope scope) {
    if (entry.box != box || !sameBytes(entry.bytes, bytes)) return false;
    return entry.scope == scope || (scope == DecodeScope::documents && !entry.picture.isNull());
}

class Memory {
public:
    std::optional<QImage> find(const QByteArray& bytes, QSize box, DecodeScope scope) {
        const QMutexLocker lock(&mutex_);
        for (auto entry = entries_.begin(); entry != entries_.end(); ++entry) {
            if (answers(*entry, bytes, box, scope)) {
                entries_.splice(entries_.begin(), entries_, entry);
                return entries_.front().picture;
            }
        }
        return std::nullopt;
    }

    void remember(const QByteArray& bytes, QSize box, DecodeScope scope, const QImage& picture) {
        const QMutexLocker lock(&mutex_);
        entries_.push_front(Entry{bytes, box, scope, picture});
        held_ += held(entries_.front());
        // The newest stays, however large: it is the one about to be drawn.
        while ((held_ > rememberedBytes || entries_.size() > rememberedEntries) && entries_.size() > 1) {
            held_ -= held(entries_.back());
            entries_.pop_back();
        }
    }

    void forgetUnused() {
        const QMutexLocker lock(&mutex_);
        for (auto entry = entries_.begin(); entry != entries_.end();) {
            // Held by nothing but this entry: no sticker, cover or view has these bytes or this
            // picture any more.
            if (entry->bytes.isDetached() && (entry->picture.isNull() || entry->picture.isDetached())) {
                held_ -= held(*entry);
                entry = entries_.erase(entry);
            } else {
                ++entry;
            }
        }
    }

private:
    QMutex mutex_;
    std::list<Entry> entries_;
    qint64 held_ = 0;
};

Memory& memory() {
    static Memory shared;
    return shared;
}

} // namespace

QImage decode(const QByteArray& bytes, QSize box, DecodeScope scope) {
    if (std::optional<QImage> known = memory().find(bytes, box, scope)) {
        return *known;
    }
    QImage picture = ThumbnailReader::decode(bytes, box, scope);
    memory().remember(bytes, box, scope, picture);
    return picture;
}

QImage decodeForDrawing(const QByteArray& bytes, QSize box) {
    return decode(bytes, box);
}

std::optional<QImage> find(const QByteArray& bytes, QSize box, DecodeScope scope) {
    return memory().find(bytes, box, scope);
}

void forgetUnused() {
    memory().forgetUnused();
}

} // namespace kivo::RememberedPictures
