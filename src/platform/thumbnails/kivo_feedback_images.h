#pragma once

#include <QHash>
#include <QImage>
#include <QString>

#include <cstdint>
#include <list>
#include <mutex>

namespace kivo {

// A picture's weight in the cache: about 4 bytes per pixel, 4,096 for an empty picture, and never more
// than the whole budget, so a single huge picture is still kept (alone).
std::int64_t feedbackImageCost(const QImage& image);

// Thumbnails by key, bounded both by count and by total cost. The least recently used entries go
// first when either bound is passed; any lookup may therefore come back empty. Safe from any thread.
class FeedbackImageCache {
public:
    // A feedback card shows the files of the last action or so; twelve thumbnails of at most 12 MiB
    // together are enough for it, and the process keeps this cache for its whole run.
    static constexpr int countLimit = 12;
    static constexpr std::int64_t costLimit = 12'582'912;

    // Stores the picture under the key, replacing what was there.
    void remember(const QImage& image, const QString& key);
    // The picture, or none (a null image) when it was never stored or has been dropped.
    QImage image(const QString& key);
    void clear();

    int count() const;
    std::int64_t totalCost() const;

private:
    struct Entry {
        QImage image;
        std::int64_t cost = 0;
        std::list<QString>::iterator use;
    };

    void drop(QHash<QString, Entry>::iterator entry);

    mutable std::mutex mutex_;
    QHash<QString, Entry> entries_;
    std::list<QString> uses_; // most recently used first
    std::int64_t totalCost_ = 0;
};

// The process's one cache of file thumbnails, keyed by file fingerprint: every thumbnail a view loads
// lands here, so that the action-feedback card can show the very picture of the file an action just
// moved, renamed or threw away.
namespace KivoFeedbackImages {

FeedbackImageCache& cache();
inline void remember(const QImage& image, const QString& fingerprint) {
    cache().remember(image, fingerprint);
}
inline QImage image(const QString& fingerprint) {
    return cache().image(fingerprint);
}
inline void clear() {
    cache().clear();
}

} // namespace KivoFeedbackImages

} // namespace kivo
