#pragma once

#include "core/base/instant.h"
#include "core/classification/tokens.h"
#include "core/models/file_record.h"
#include "core/models/learning_data.h"
#include "core/models/project.h"
#include "core/models/settings.h"

#include <QHash>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <limits>
#include <span>
#include <vector>

namespace kivo {

// One classification pass over many files against the same projects and learned evidence.
//
// The classifier runs on every scan, over every waiting file against every project, and each file
// also looks at up to 64 neighbours. Done naively that is files × projects × (names + evidence +
// neighbours × names) token comparisons. A pass instead reads the projects and the evidence once
// into indexes keyed by token, and tokenises each file once when it is added, so that scoring one
// file costs a few index look-ups per token plus one candidate per project.
//
// Add every file that will be classified or serve as a neighbour, then classify by index. Once all
// files are added, classify may run on several threads at once.
class ClassificationPass {
public:
    ClassificationPass(const std::vector<Project>& projects, const LearningData& learning, Thresholds thresholds,
                       Instant now);

    // Tokenises the file once; the result is its index in this pass. The record is read, not
    // copied: it must outlive the pass.
    std::size_t add(const FileRecord& file);
    // Adds every file of `files` as add() adds each in turn: the names are read on the pool's threads
    // and this one at once, and only their words are numbered here, in file order.
    void addAll(std::span<const FileRecord> files);
    // Where the file stands in a neighbour index: its source folder, and the meaningful tokens of its
    // stem in code-point order, both as ids of this pass (equal ids, equal texts), so that the index
    // needs no text keys.
    int folder(std::size_t index) const { return files_[index].folder; }
    std::span<const int> tokens(std::size_t index) const { return tokensOf(files_[index]); }

    // Ranked candidates, category and confidence state of one added file, with the other added files
    // `neighbours` as its neighbours and the user's assignment, if any. Every project is ranked and
    // the ambiguity and the state are decided over all of them; only the first `kept` candidates are
    // written out, every project's by default.
    static constexpr std::size_t everyCandidate = std::numeric_limits<std::size_t>::max();
    // What a waiting file keeps: its prediction, the one candidate the program reads (the sorting
    // deck's suggestion, the quick move, the studio's category rules). A candidate for every project
    // would weigh ten times the file's own record; ClassificationEngine::classify ranks them all when
    // the whole list is wanted.
    static constexpr std::size_t keptForWaitingFile = 1;
    Classification classify(std::size_t index, std::span<const std::size_t> neighbours, const Assignment* assignment,
                            std::size_t kept = everyCandidate) const;

private:
    struct Evidence;

    // Everything one file has gathered for one project before its signals are written out.
    struct Gathered {
        int project = 0;
        bool confirmed = false; // the user's assignment names this project
        int name = -1;          // best matching name, or none
        bool partial = false;   // the project name shares a meaningful token with the file
        const Evidence* strongest = nullptr;
        const Evidence* weakest = nullptr;
        std::int64_t related = 0;
    };

public:
    // The classification a waiting file keeps (keptForWaitingFile), in two steps: `lead` scores the
    // file and decides its first candidate, state and category without allocating anything, so that
    // the threads scoring files at once never wait on one another for memory; `written` then writes the
    // classification out, on the thread that gathers them. Together they give what classify gives.
    struct Lead {
        int project = -1;     // the first candidate, none when there are no projects
        bool touched = false; // whether the file gave that project any signal, gathered in `gathered`
        Gathered gathered;
        bool ambiguous = false; // the lead is capped as ambiguous, by `capping` points
        std::int64_t capping = 0;
        std::int64_t score = 0;
        Category category = Category::reference;
        ConfidenceState state = ConfidenceState::noIdea;
    };
    Lead lead(std::size_t index, std::span<const std::size_t> neighbours, const Assignment* assignment) const;
    Classification written(std::size_t index, const Lead& lead) const;

private:
    struct Name {
        std::vector<int> tokens; // every token (Tokens::all), as ids
        QString reason;
        std::int64_t points = 0;
    };
    struct ProjectFacts {
        Uuid id;
        std::vector<Name> names; // only names that can match at all, in name-list order
        bool archived = false;
        std::int64_t recentPoints = 0; // 0 when the last activity is not within the last seven days
    };
    // Read for every project a file's tokens touch, so it is kept small; its reason is
    // evidenceReasons_[order].
    struct Evidence {
        int project = 0;
        int order = 0; // position among the associations: ties go to the earliest
        std::int64_t strength = 0;
    };
    // One name of one project: where a name opens a run of tokens, or which name of a project a file
    // carries.
    struct NameRef {
        int project = 0;
        int name = 0;
    };
    // A file's lists are runs of the pass's shared lists rather than lists of their own: a pass adds
    // every waiting file, and two allocations for each cost more than reading its name.
    struct FileFacts {
        const FileRecord* record = nullptr;
        Instant modified;                        // the record's, kept here for the neighbour test
        int folder = 0;                          // interned source folder
        Category category = Category::reference; // from the extension
        // Meaningful tokens as ids, in the tokens' code-point order: orderedTokens_[firstToken…].
        std::uint32_t firstToken = 0;
        std::uint32_t tokenCount = 0;
        // Per project, the best matching name, ascending project: matches_[firstMatch…].
        std::uint32_t firstMatch = 0;
        std::uint32_t matchCount = 0;
    };
    struct Scores;
    struct Found;
    struct Total;
    struct Ranking;

    std::span<const int> tokensOf(const FileFacts& file) const {
        return std::span(orderedTokens_).subspan(file.firstToken, file.tokenCount);
    }
    std::span<const NameRef> matchesOf(const FileFacts& file) const {
        return std::span(matches_).subspan(file.firstMatch, file.matchCount);
    }
    std::size_t addRead(const FileRecord& file, Category category, std::span<const QStringView> words);
    int tokenId(QStringView token);
    int folderId(const QString& folder);
    // Appends to matches_ the best name of each project that `allTokens` carry, ascending project.
    void addNameMatches(std::span<const int> allTokens);
    void addSignals(std::size_t index, std::span<const std::size_t> neighbours, Scores& scores) const;
    // What a project that the file touched with nothing but rejections has gathered: its weakest one,
    // or nothing. Only a candidate written out needs it.
    Gathered rejectedOnly(std::size_t index, int project) const;
    // Scores the file against every project into `scores`, the first `placed` of those that score
    // above 0 in their place, and decides the lead's score, the state and the category.
    Ranking rank(std::size_t index, std::span<const std::size_t> neighbours, const Assignment* assignment,
                 std::size_t placed, Scores& scores) const;
    // Hands `take(project, slot)` the first `count` candidates in order: the ranked ones, then the
    // others in identifier order; `slot` is the project's place in `scores`, -1 when it was not touched.
    template <class Take>
    void candidatesInOrder(const Scores& scores, std::size_t count, Take take) const;
    // Hands each signal the project earns for the file to `sink.add(reason, points)`, in the order they
    // are shown.
    template <class Sink>
    void signalsOf(const Gathered& gathered, Sink& sink) const;
    Candidate candidate(const Gathered& gathered) const;

    std::vector<ProjectFacts> projects_;
    std::vector<int> rankOrder_;       // projects by identifier text, then given order
    std::vector<int> rankPosition_;    // each project's place in rankOrder_
    std::vector<int> firstWithSameId_; // the first project carrying each one's identifier
    // By token id: its text, and whether it tells projects apart (Tokens::isMeaningful). File names
    // repeat their words, so each word is stored and judged once per pass rather than once per file.
    std::vector<QString> tokenTexts_;
    std::vector<char> meaningful_;
    std::vector<std::size_t> tokenHashes_;
    std::vector<std::uint64_t> tokenOrderKeys_; // UnicodeText::codePointOrderKey, for sorting a file's tokens
    // The ids by text, without a copy of the text looked up: an open table of ids plus one (zero for
    // an empty slot) at their texts' hashes, at most half full. Every word of every file's name is
    // looked up, and a general table's look-up cost more than the rest of adding a file.
    std::vector<std::uint32_t> tokenSlots_;
    QHash<QString, int> folderIds_;
    // The folder the last file was added from: a scan's files of one folder share its text.
    const QString* lastFolder_ = nullptr;
    int lastFolderId_ = 0;
    // What the projects and the evidence hold for each token, by token id: ids are small and dense,
    // and every token of every file is looked up in all three for every file scored.
    template <class Item>
    class ByToken {
    public:
        std::vector<Item>& operator[](int token) {
            if (std::size_t(token) >= lists_.size()) lists_.resize(std::size_t(token) + 1);
            return lists_[std::size_t(token)];
        }
        // Empty for a token no project or evidence holds, such as one first read from a file.
        std::span<const Item> of(int token) const {
            return std::size_t(token) < lists_.size() ? std::span<const Item>(lists_[std::size_t(token)])
                                                      : std::span<const Item>();
        }

    private:
        std::vector<std::vector<Item>> lists_;
    };
    ByToken<NameRef> namesByFirstToken_;
    ByToken<int> projectsByNameToken_; // meaningful tokens of project names
    // Associations with a strength above 0, and those below: a rejection alone never lets a project
    // score, so it is only looked up for the projects a file touched otherwise (and rejectedOnly).
    ByToken<Evidence> supportByToken_;
    ByToken<Evidence> rejectionByToken_;
    std::vector<QString> evidenceReasons_; // by association order
    Thresholds thresholds_;
    std::vector<FileFacts> files_;
    std::vector<int> orderedTokens_;
    std::vector<NameRef> matches_;
    // Where add() writes each name's normal form while its words are numbered.
    Tokens::Normalizer normalizer_;
};

} // namespace kivo
