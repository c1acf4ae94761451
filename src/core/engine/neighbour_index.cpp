/*
 * Maps each key to a capped run of file numbers inside one shared array. Adding finds or creates
 * the key in a linearly probed hash table and logs the file; sealing counts the log and lays out
 * the runs. Lookups then return a view into the array, valid only while the index stays unchanged.
 */
#include "core/engine/neighbour_index.h"

#include <algorithm>

namespace kivo {

std::uint64_t NeighbourIndex::hash(const Key& key) {
    std::uint64_t mixed = std::uint64_t(std::uint32_t(key.folder)) * 0x9E3779B97F4A7C15ull ^
                          std::uint64_t(std::uint32_t(key.token)) * 0xC2B2AE3D27D4EB4Full ^
                          std::uint64_t(key.bucket) * 0x165667B19E3779F9ull;
    mixed ^= mixed >> 31;
    mixed *= 0xD6E8FEB86659FD93ull;
    return mixed ^ (mixed >> 29);
}

std::size_t NeighbourIndex::slotOf(const Key& key, std::uint64_t hash) const {
    const std::size_t mask = slots_.size() - 1;
    const auto tag = std::uint32_t(hash >> 32);
    std::size_t slot = hash & mask;
    // Ends because at least half the slots are empty. The mask needs a power-of-two size, which
    // doubling from 1024 keeps.
    while (slots_[slot].number != 0 && !(slots_[slot].tag == tag && keys_[slots_[slot].number - 1] == key)) {
        slot = (slot + 1) & mask;
    }
    return slot;
}

void NeighbourIndex::add(const Key& key, std::uint32_t file) {
    // With 512 keys in 1024 slots, the next add doubles the table first, even when its key is
    // already known.
    if (2 * (keys_.size() + 1) > slots_.size()) {
        // Twice as many slots, every key put back in its place.
        slots_.assign(std::max<std::size_t>(1024, 2 * slots_.size()), Slot{});
        for (std::size_t number = 0; number < keys_.size(); ++number) {
            const std::uint64_t hashed = hash(keys_[number]);
            slots_[slotOf(keys_[number], hashed)] = {std::uint32_t(hashed >> 32), std::uint32_t(number + 1)};
        }
    }
    const std::uint64_t hashed = hash(key);
    Slot& slot = slots_[slotOf(key, hashed)];
    if (slot.number == 0) {
        keys_.push_back(key);
        slot = {std::uint32_t(hashed >> 32), std::uint32_t(keys_.size())};
    }
    added_.push_back({slot.number - 1, file});
}

void NeighbourIndex::seal() {
    // Each key's run holds its first `cap_` files, in the order they were added.
    std::vector<std::uint32_t> counts(keys_.size(), 0);
    for (const auto& [number, file] : added_) {
        counts[number] = std::uint32_t(std::min<std::size_t>(cap_, counts[number] + 1));
    }
    // Runs of 2 and 3 files give starts 0, 2, 5; the extra last entry closes the final run.
    starts_.assign(keys_.size() + 1, 0);
    for (std::size_t number = 0; number < keys_.size(); ++number) {
        starts_[number + 1] = starts_[number] + counts[number];
    }
    files_.resize(starts_.back());
    // The counts start again from zero, now as the write position within each run.
    std::fill(counts.begin(), counts.end(), 0);
    for (const auto& [number, file] : added_) {
        if (counts[number] < cap_) {
            files_[starts_[number] + counts[number]++] = file;
        }
    }
    added_ = {};
}

std::span<const std::uint32_t> NeighbourIndex::files(const Key& key) const {
    // With no slots the mask would wrap around and the probe would read outside the table.
    if (slots_.empty()) {
        return {};
    }
    const std::uint32_t held = slots_[slotOf(key, hash(key))].number;
    if (held == 0) {
        return {};
    }
    return std::span(files_).subspan(starts_[held - 1], starts_[held] - starts_[held - 1]);
}

} // namespace kivo
