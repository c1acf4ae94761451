/*
 * Keeps recent pictures in memory under string keys. A hash finds the entry, a list holds the keys
 * in order of use, and a running total holds the costs; all three change together under one mutex.
 * Each entry holds its key's place in the list, so a lookup can move it to the front and a removal
 * can unlink it without a search.
 */
#include "platform/thumbnails/kivo_feedback_images.h"

#include <algorithm>

namespace kivo {

std::int64_t feedbackImageCost(const QImage& image) {
    if (image.isNull()) {
        return 4096;
    }
    const std::int64_t width = std::max(1, image.width());
    const std::int64_t height = std::max(1, image.height());
    // A 1000 × 500 picture costs 2,000,000; one of 2000 × 2000 would cost 16,000,000 and is capped
    // at 12,582,912.
    return std::min(width * height * 4, FeedbackImageCache::costLimit);
}

void FeedbackImageCache::remember(const QImage& image, const QString& key) {
    const std::lock_guard lock(mutex_);
    if (const auto old = entries_.find(key); old != entries_.end()) {
        drop(old);
    }
    uses_.push_front(key);
    const std::int64_t cost = feedbackImageCost(image);
    entries_.insert(key, Entry{image, cost, uses_.begin()});
    totalCost_ += cost;
    // The new entry is at the front and within costLimit by itself, so the loop stops before
    // reaching it.
    while (entries_.size() > countLimit || totalCost_ > costLimit) {
        drop(entries_.find(uses_.back()));
    }
}

QImage FeedbackImageCache::image(const QString& key) {
    const std::lock_guard lock(mutex_);
    const auto entry = entries_.find(key);
    if (entry == entries_.end()) {
        return {};
    }
    uses_.splice(uses_.begin(), uses_, entry->use);
    return entry->image;
}

void FeedbackImageCache::clear() {
    const std::lock_guard lock(mutex_);
    entries_.clear();
    uses_.clear();
    totalCost_ = 0;
}

int FeedbackImageCache::count() const {
    const std::lock_guard lock(mutex_);
    return int(entries_.size());
}

std::int64_t FeedbackImageCache::totalCost() const {
    const std::lock_guard lock(mutex_);
    return totalCost_;
}

void FeedbackImageCache::drop(QHash<QString, Entry>::iterator entry) {
    // The caller holds mutex_. The hash entry goes last, because its cost and list position are
    // read from it.
    totalCost_ -= entry->cost;
    uses_.erase(entry->use);
    entries_.erase(entry);
}

namespace KivoFeedbackImages {

FeedbackImageCache& cache() {
    // Made once, however many threads ask first; never destroyed, so no late reader finds it gone.
    static FeedbackImageCache* const shared = new FeedbackImageCache;
    return *shared;
}

} // namespace KivoFeedbackImages

} // namespace kivo
