/*
 * Walks the sorting queue through its three steps. pending drops the files whose paths are already
 * staged, group narrows the rest to one confidence state, and reopening takes the files of such a
 * group out of the set of skipped ones. Between the steps travel pointers to the caller's
 * classifications, so the vector they point into must outlive them. Staging goes by path, whereas
 * skipping goes by the file's fingerprint.
 */
#include "core/studio/sorting_queue.h"

#include <gtest/gtest.h>

using namespace kivo;

namespace {

// Only path, inode and state are set, as the queue's answers here depend on nothing else. The
// inode lets two records share a path and still be different files.
Classification classified(const char* path, ConfidenceState state, std::uint64_t inode = 1) {
    const FilePath url = FilePath::absolute(QString::fromUtf8(path));
    Classification classification;
    classification.file =
        FileRecord{url, url.parent(), FileIdentity{1, inode, 10, Instant{0}}, std::nullopt, std::nullopt};
    classification.state = state;
    return classification;
}

std::vector<QString> ids(const SortingQueue::Queued& classifications) {
    std::vector<QString> result;
    for (const Classification* classification : classifications) result.push_back(classification->id());
    return result;
}

// Every classification of `classifications`, as the queue's rules hand them on.
SortingQueue::Queued queued(const std::vector<Classification>& classifications) {
    // An empty staged set holds nothing back. The result points into the argument, so pass a
    // vector that lives on, not a temporary.
    return SortingQueue::pending(classifications, {});
}

// The two twice.pdf entries share a path but differ in inode and state. They separate rules that
// go by path from rules that go by fingerprint, and the tests refer to entries by position, so
// keep the order.
const std::vector<Classification> queue{
    classified("/w/ready.png", ConfidenceState::ready),   classified("/w/probably.psd", ConfidenceState::probably),
    classified("/w/twice.pdf", ConfidenceState::noIdea),  classified("/w/twice.pdf", ConfidenceState::probably, 2),
    classified("/w/unknown.ai", ConfidenceState::noIdea),
};

} // namespace

// Staging "/w/twice.pdf" removes both entries of that path, while a staged path that is not in the
// queue changes nothing. The remaining files keep their order.
TEST(SortingQueue, PendingLeavesOutStagedPathsInOrder) {
    const std::pair<std::set<QString>, std::vector<QString>> cases[] = {
        {{}, {"/w/ready.png", "/w/probably.psd", "/w/twice.pdf", "/w/twice.pdf", "/w/unknown.ai"}},
        {{"/w/elsewhere.png"}, {"/w/ready.png", "/w/probably.psd", "/w/twice.pdf", "/w/twice.pdf", "/w/unknown.ai"}},
        {{"/w/twice.pdf"}, {"/w/ready.png", "/w/probably.psd", "/w/unknown.ai"}},
        {{"/w/ready.png", "/w/unknown.ai"}, {"/w/probably.psd", "/w/twice.pdf", "/w/twice.pdf"}},
    };
    for (const auto& [staged, expected] : cases) {
        EXPECT_EQ(ids(SortingQueue::pending(queue, staged)), expected) << staged.size() << " staged";
    }
    EXPECT_TRUE(SortingQueue::pending({}, {"/w/ready.png"}).empty());
}

// The filter has to equal "All" or a state's text, including case and blanks. Anything else
// selects an empty group and does not fall back to all files.
TEST(SortingQueue, GroupComparesTheFilterExactly) {
    const std::pair<QString, std::vector<QString>> cases[] = {
        {"All", {"/w/ready.png", "/w/probably.psd", "/w/twice.pdf", "/w/twice.pdf", "/w/unknown.ai"}},
        {"Ready", {"/w/ready.png"}},
        {"Probably", {"/w/probably.psd", "/w/twice.pdf"}},
        {"No Idea", {"/w/twice.pdf", "/w/unknown.ai"}},
        {"probably", {}},
        {"all", {}},
        {"", {}},
        {"Ready ", {}},
    };
    for (const auto& [filter, expected] : cases) {
        EXPECT_EQ(ids(SortingQueue::group(queued(queue), filter)), expected) << '"' << filter.toStdString() << '"';
    }
    EXPECT_TRUE(SortingQueue::group({}, "All").empty());
    // Compares addresses, not contents: the pointer must lead to the very element in the queue.
    EXPECT_EQ(SortingQueue::group(queued(queue), "Ready").front(), &queue[0]) << "what is handed on is never copied";
}

TEST(SortingQueue, ReopeningBringsBackOnlyTheChosenGroup) {
    const QString ready = queue[0].file.fingerprint();
    const QString probably = queue[1].file.fingerprint();
    const QString twiceNoIdea = queue[2].file.fingerprint();
    const QString twiceProbably = queue[3].file.fingerprint();
    // A skipped fingerprint with no file in the queue. Reopening must carry it along untouched,
    // even under "All", because only listed files can be reopened.
    const QString gone = classified("/w/saved-again.png", ConfidenceState::ready, 7).file.fingerprint();
    const std::set<QString> skipped{ready, probably, twiceNoIdea, twiceProbably, gone};
    struct Case {
        const char* name;
        std::set<QString> skipped;
        std::vector<Classification> files;
        QString filter;
        std::set<QString> expected;
    };
    // In the first row "Probably" covers probably.psd and the second twice.pdf. Those two
    // fingerprints leave the set, while the first twice.pdf stays skipped despite its equal path.
    // An unknown filter such as "probably" gives an empty group, so the set comes back unchanged.
    const Case cases[] = {
        {"a group keeps the other groups skipped", skipped, queue, "Probably", {ready, twiceNoIdea, gone}},
        {"All reopens every listed file", skipped, queue, "All", {gone}},
        {"an empty group changes nothing", skipped, {queue[0]}, "Probably", skipped},
        {"a filter of no state changes nothing", skipped, queue, "probably", skipped},
        {"every skipped file in the group", {ready}, queue, "Ready", {}},
        {"nothing skipped", {}, queue, "All", {}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(SortingQueue::reopening(c.skipped, queued(c.files), c.filter), c.expected) << c.name;
    }
}
