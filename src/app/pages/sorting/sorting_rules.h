#pragma once

#include "core/base/instant.h"
#include "core/models/file_record.h"
#include "core/models/project.h"
#include "core/operations/operation_executor.h"
#include "core/operations/plan.h"
#include "core/studio/sorting_queue.h"

#include <QString>

#include <array>
#include <optional>
#include <set>
#include <vector>

// The sorting page's rules over plain values: which files make the deck and in what order, what the
// page suggests for the top card, how the page is laid out, what the empty deck says and what the
// header and the queue pills read. The page's state object feeds them; nothing here draws or keeps
// state.
namespace kivo::SortingRules {

// The paths the open quick-move plan already moves away: sources of its move operations only.
std::set<QString> staged(const std::optional<OperationPlan>& plan);

// What the deck is made from: the view model's queue state. The files are the view model's own,
// which the deck points into.
struct Queue {
    std::span<const Classification> files;
    std::set<QString> staged;
    QString filter;
    std::set<QString> skipped;
    std::optional<QString> pinned;
};

// The deck, top card first: files not staged, of the chosen group, not postponed; the pinned file
// first, then "No Idea", "Probably", "Ready", each by path in the plain-text order.
SortingQueue::Queued remaining(const Queue& queue);
// The files in the deck's order, before the queue's state picks from them: "No Idea", "Probably",
// "Ready", each by path in the plain-text order; their places in `files`. The one costly part of a
// deck, which holds for as long as the files do: postponing a card, a filter or a staged move only
// picks from it again.
std::vector<std::size_t> deckOrder(std::span<const Classification> files);
// Postponed files of the chosen group that are not staged.
int skippedInGroup(const Queue& queue);
// Both from one pass over the queue.
struct Deck {
    SortingQueue::Queued remaining;
    int skippedInGroup = 0;
};
Deck deck(const Queue& queue);
// The same from `order`, which deckOrder gave for the queue's files.
Deck deck(const Queue& queue, const std::vector<std::size_t>& order);

// The project the top card is suggested for: its best candidate's, when that candidate scores at
// least 1 and names a project that is known and not archived.
std::optional<Project> suggested(const std::optional<Classification>& top, const std::vector<Project>& projects);

// What the deck card chose for sub-folders.
struct SubfolderChoice {
    std::optional<QString> clearedFingerprint;
    QString customSubfolder;
    bool groupBySubjob = true;
};
// The sub-folder a file is staged into: none when grouping was switched off for it, the typed name as
// typed, none when grouping is off, else the sub-job detected with the suggested project.
std::optional<QString> activeSubfolder(const FileRecord& file, const SubfolderChoice& choice,
                                       const std::optional<Project>& suggested);

// The deck card's preview height for a page this high: lower while the quick-move plan holds
// operations, kept within 80…170.
double previewHeight(double viewportHeight, bool hasOperations);
// The word over a card dragged this far sideways; empty until it passes 35 points either way.
QString swipeHint(double dragWidth, bool hasSuggestion);
// How far the dragged card turns, in degrees; none under reduced motion.
double cardTurn(double dragWidth, bool reduceMotion);

// The shelf: recent projects without archived ones, narrowed by the search over name and aliases,
// case and accents folded.
std::vector<Project> shelfProjects(const std::vector<Project>& recentProjects, const QString& search);

// What becomes of a card flight that waits for its move.
enum class FlightStep { start, keep, drop };
// Starts once the plan moves the source and a check of that source passed; otherwise waits while
// the view model works and is dropped when it is idle.
FlightStep flightStep(const QString& sourceID, const std::optional<OperationPlan>& plan,
                      const std::vector<ValidationResult>& checks, bool busy);

// How the deck area is laid out for a page of this size.
enum class DeckMode { banner, sideBySide, stacked };
struct DeckLayout {
    DeckMode mode = DeckMode::banner;
    double shelfWidth = 0;  // side by side only
    double shelfHeight = 0; // the shelf's height in either arrangement
    bool operator==(const DeckLayout&) const = default;
};
DeckLayout deckLayout(bool hasCard, double width, double height);

// What the empty deck shows.
struct EmptyDeck {
    QString icon;
    QString title;
    int reopenCount = 0; // above 0: the button that brings the group's postponed files back
    bool offersScan = false;
    bool operator==(const EmptyDeck&) const = default;
};
EmptyDeck emptyDeck(int skippedInGroup, bool anyStaged, bool anyFiles);
QString reopenTitle(int count);

// The name the companion calls the user.
QString displayName(const std::optional<QString>& stored);

// What the header's line depends on.
struct Conversation {
    int remaining = 0;
    int skippedInGroup = 0;
    int staged = 0;
    int pending = 0;
};
QString companionLine(const Conversation& conversation, const QString& name, int dialogueIndex);
// Happy only when nothing waits at all.
bool mascotHappy(const Conversation& conversation);
QString headerCount(int remaining);

// The queue pills in their order: title, filter, colour name of the palette, symbol.
struct PillGroup {
    const char* title;
    const char* filter;
    const char* color;
};
inline constexpr std::array<PillGroup, 4> pillGroups{
    PillGroup{"Tất cả", "All", "mint"}, PillGroup{"Sẵn sàng", "Ready", "lime"},
    PillGroup{"Xác nhận", "Probably", "peach"}, PillGroup{"Chưa rõ", "No Idea", "rose"}};
// Each group's count over the pending files, postponed ones included, in the pills' order.
std::array<int, 4> pillCounts(const SortingQueue::Queued& pending);
QString pillTitle(int pill, int count);
QString pillSymbol(int pill);

// The five-minute session countdown as "m:ss".
QString countdown(const std::optional<Instant>& sortStarted, Instant now);
// Whether the countdown still changes from `now` on: a session began less than five minutes ago.
// Before a session and from five minutes on it holds still.
bool countdownRuns(const std::optional<Instant>& sortStarted, Instant now);

QString checksTitle(int issues);

} // namespace kivo::SortingRules
