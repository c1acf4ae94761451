/*
 * Compares FolderNumberIndex with FolderNaming::nextNumber on random file lists. Each round builds
 * an index from a starting list, then mixes additions with queries; an added file goes into both
 * the list and the index. The full scan serves as the reference, so the two must change together
 * if the numbering rules change.
 */
#include "core/studio/folder_naming.h"
#include "core/studio/folder_number_index.h"

#include <gtest/gtest.h>

#include <random>

using namespace kivo;

namespace {

// The distribution includes both ends, hence the size minus one. The list must not be empty, or
// the unsigned subtraction would wrap around.
template <class List>
const auto& pick(std::mt19937& random, const List& list) {
    return list[std::uniform_int_distribution<std::size_t>(0, std::size(list) - 1)(random)];
}

} // namespace

// The index must answer exactly what a scan of the grown list answers: the same floor, the same
// 100,000 past 99,999, the same names ignored.
TEST(FolderNumberIndex, AgreesWithAScanOfTheGrownList) {
    const FilePath folder = FilePath::absolute("/w/Acme/Export");
    const FilePath folders[] = {folder, folder / "Sub", FilePath::absolute("/w/Acme/Working")};
    const char* stems[] = {"job-post-banner",
                           "Job-Post-Banner",
                           "JOB-POST-BANNER",
                           "Job-Post-Banner-",
                           "Job-Post-Hero",
                           "job-post",
                           "notes"};
    // Includes the values around 99,999, the largest signed 64-bit number and the one just past
    // it.
    const char* numbers[] = {"",
                             "1",
                             "7",
                             "12",
                             "40",
                             "99998",
                             "99999",
                             "100000",
                             "-4",
                             " copy",
                             "1234567890123456789012345",
                             "9223372036854775807",
                             "9223372036854775808"};
    const char* extensions[] = {".png", ".JPG", "", ".tar.gz", ".psd"};
    // Varies letter case, stored numbers below 1 and above 99,999, an unnumbered rule, and a rule
    // that matches none of the stems.
    const FolderNamingRule rules[] = {
        {"Job", "Post", "Banner", 1, std::nullopt}, {"job", "post", "banner", 20, true},
        {"Job", "Post", "Banner", 0, true},         {"Job", "Post", "Hero", 150'000, std::nullopt},
        {"Job", "Post", "Banner", -3, false},       {"Other", "Rule", "X", 5, std::nullopt},
    };

    // A fixed seed lets a failing round and step be reached again.
    std::mt19937 random(26);
    const auto makeFile = [&] {
        const FilePath path =
            pick(random, folders) / (QString::fromUtf8(pick(random, stems)) + QString::fromUtf8(pick(random, numbers)) +
                                     QString::fromUtf8(pick(random, extensions)));
        return FileRecord{path, path.parent(), {}, std::nullopt, std::nullopt};
    };
    // Round 0 starts from an empty index, and the last round from 190 files.
    for (int round = 0; round < 20; ++round) {
        std::vector<FileRecord> files;
        for (int i = 0; i < round * 10; ++i) files.push_back(makeFile());
        FolderNumberIndex index(files);
        for (int step = 0; step < 150; ++step) {
            if (random() % 2) {
                files.push_back(makeFile());
                index.add(files.back());
                continue;
            }
            const FolderNamingRule& rule = pick(random, rules);
            const FilePath& where = pick(random, folders);
            // Stops at the first difference; the message gives the step, rule and folder needed to
            // trace it.
            ASSERT_EQ(index.nextNumber(rule, where), FolderNaming::nextNumber(rule, files, where))
                << "round " << round << ", step " << step << ", rule " << rule.detail.toStdString() << " "
                << rule.nextNumber << ", folder " << where.path().toStdString();
        }
    }
}
