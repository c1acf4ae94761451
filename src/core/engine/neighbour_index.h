#pragma once

#include <cstdint>
#include <span>
#include <vector>

namespace kivo {

// The waiting files of each folder, name token and ten-minute bucket (the numbers a classification
// pass gives folders and tokens), in the order they were added, at most `cap` of each: where a file's
// neighbours are looked for. A scan adds and looks up hundreds of thousands of keys, most of them
// carried by one file alone, so the lists are runs of one shared list rather than a list each.
class NeighbourIndex {
public:
    struct Key {
        int folder = 0;
        int token = 0;
        std::int64_t bucket = 0;

        bool operator==(const Key&) const = default;
    };

    explicit NeighbourIndex(std::size_t cap) : cap_(cap) {}

    // Files are added in ascending order; then `seal` makes the lists, which only then can be read,
    // by any number of threads at once.
    void add(const Key& key, std::uint32_t file);
    void seal();
    std::span<const std::uint32_t> files(const Key& key) const;

private:
    static std::uint64_t hash(const Key& key);
    // The slot holding `key`, or the empty one where it belongs.
    std::size_t slotOf(const Key& key, std::uint64_t hash) const;

    // An open table, at most half full, of key numbers plus one (zero for an empty slot), each with
    // the high half of its key's hash: most probes are told apart without reading the key.
    struct Slot {
        std::uint32_t tag = 0;
        std::uint32_t number = 0;
    };
    std::size_t cap_;
    std::vector<Key> keys_;
    std::vector<Slot> slots_;
    // While adding: each addition's key number and file. Sealed: where each key's run begins in
    // files_, and the runs.
    std::vector<std::pair<std::uint32_t, std::uint32_t>> added_;
    std::vector<std::uint32_t> starts_;
    std::vector<std::uint32_t> files_;
};

} // namespace kivo
