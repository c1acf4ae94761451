/*
 * Decides what the sorting page shows from values passed in, keeping nothing between calls. The
 * deck is made in two steps: deckOrder sorts the places of all files once, then deck walks that
 * order and picks by staged paths, group, postponed and pinned fingerprints. The suggestion,
 * sub-folder, shelf, flight, layout and text rules stand apart from it and can be called in any
 * order. A deck holds pointers into the queue's files, so those must stay in place while it is
 * used.
 */
#include "app/pages/sorting/sorting_rules.h"

#include "core/base/json_codec.h"
#include "core/base/unicode_text.h"
#include "core/classification/subjob_grouping.h"
#include "core/classification/tokens.h"
#include "core/models/settings.h"
#include "core/studio/sorting_queue.h"

#include <QStringList>

#include <algorithm>
#include <cmath>

namespace kivo::SortingRules {

std::set<QString> staged(const std::optional<OperationPlan>& plan) {
    std::set<QString> paths;
    if (!plan) {
        return paths;
    }
    for (const PlannedOperation& operation : plan->operations) {
        if (operation.type == OperationType::move) {
            paths.insert(operation.source.path());
        }
    }
    return paths;
}

namespace {

// The least sure files first, the ready ones last.
int rank(ConfidenceState state) {
    switch (state) {
    case ConfidenceState::noIdea:
        return 0;
    case ConfidenceState::probably:
        return 1;
    case ConfidenceState::ready:
        return 2;
    }
    // Reached only by a value outside the three states, which then sorts with the least sure
    // files.
    return 0;
}

// Whether a fingerprint in `fingerprints` may belong to `file`: a fingerprint starts with the file's
// path and "|". Only then is the file's own fingerprint worth building, which takes most of the time
// over a long queue.
bool mayHold(const std::set<QString>& fingerprints, const FileRecord& file) {
    const QString& path = file.id();
    // The set is sorted, so all strings that start with the path lie together from lower_bound on.
    // The first of them need not be this file's: for the path "/a/b", "/a/b.txt|1" sorts before
    // "/a/b|7" because '.' is less than '|'. The loop therefore goes on past longer paths until
    // the prefix ends.
    for (auto at = fingerprints.lower_bound(path); at != fingerprints.end() && at->startsWith(path); ++at) {
        if (at->size() > path.size() && at->at(path.size()) == QLatin1Char('|')) {
            return true;
        }
    }
    return false;
}

// The cheap prefix test has to stay on the left: it spares fingerprint() for files that cannot be
// in the set.
bool isIn(const std::set<QString>& fingerprints, const FileRecord& file) {
    return mayHold(fingerprints, file) && fingerprints.contains(file.fingerprint());
}

// Only the full comparison decides; the prefix test merely avoids building a fingerprint for every
// other file.
bool isPinned(const std::optional<QString>& pinned, const FileRecord& file) {
    return pinned && pinned->startsWith(file.id()) && *pinned == file.fingerprint();
}

} // namespace

std::vector<std::size_t> deckOrder(std::span<const Classification> files) {
    struct Entry {
        int rank;
        QString key; // composed once per file, not once per comparison
        std::size_t at;
    };
    std::vector<Entry> entries;
    entries.reserve(files.size());
    for (std::size_t at = 0; at < files.size(); ++at) {
        entries.push_back(Entry{rank(files[at].state), UnicodeText::plainTextKey(files[at].id()), at});
    }
    // Files with equal rank and equal key keep the order they came in, so the same input gives the
    // same deck each time.
    std::stable_sort(entries.begin(), entries.end(), [](const Entry& a, const Entry& b) {
        if (a.rank != b.rank) {
            return a.rank < b.rank;
        }
        return UnicodeText::codePointLess(a.key, b.key);
    });
    std::vector<std::size_t> order;
    order.reserve(entries.size());
    for (const Entry& entry : entries) {
        order.push_back(entry.at);
    }
    return order;
}

// `order` must have been made from these same files: its numbers index queue.files without a
// check, so an order kept from a longer list would read past the end.
Deck deck(const Queue& queue, const std::vector<std::size_t>& order) {
    const SortingQueue::Group group(queue.filter);
    Deck result;
    // The pinned file goes first; the others keep the order.
    SortingQueue::Queued pinned;
    for (const std::size_t at : order) {
        const Classification& file = queue.files[at];
        // Staged (by path, as SortingQueue::pending leaves them out) or of another group.
        if (queue.staged.contains(file.id()) || !group.keeps(file)) {
            continue;
        }
        // Tested after the staged and group filters, so only postponed files of this group are
        // counted. It also comes before the pin: a file both postponed and pinned is counted here
        // and stays out of the deck.
        if (isIn(queue.skipped, file.file)) {
            ++result.skippedInGroup;
            continue;
        }
        (isPinned(queue.pinned, file.file) ? pinned : result.remaining).push_back(&file);
    }
    // With order A, B, C and C pinned, `remaining` holds A, B and `pinned` holds C, which gives C,
    // A, B. When the pinned file was filtered out above, `pinned` is empty and nothing moves.
    result.remaining.insert(result.remaining.begin(), pinned.begin(), pinned.end());
    return result;
}

Deck deck(const Queue& queue) {
    return deck(queue, deckOrder(queue.files));
}

SortingQueue::Queued remaining(const Queue& queue) {
    return deck(queue).remaining;
}

int skippedInGroup(const Queue& queue) {
    return deck(queue).skippedInGroup;
}

std::optional<Project> suggested(const std::optional<Classification>& top, const std::vector<Project>& projects) {
    if (!top) {
        return std::nullopt;
    }
    const std::optional<Candidate> best = top->prediction();
    // A score of exactly 1 is enough.
    if (!best || best->score < 1) {
        return std::nullopt;
    }
    const auto found = std::find_if(projects.begin(), projects.end(),
                                    [&](const Project& project) { return project.id == best->projectID; });
    if (found == projects.end() || found->status == ProjectStatus::archived) {
        return std::nullopt;
    }
    return *found;
}

std::optional<QString> activeSubfolder(const FileRecord& file, const SubfolderChoice& choice,
                                       const std::optional<Project>& suggested) {
    // The cases are tried from the strongest down: a cleared file gets no sub-folder even when a
    // name is typed, and a typed name counts even when grouping is off. The clearing is tied to
    // one fingerprint, so a file with another fingerprint is not affected by it.
    if (choice.clearedFingerprint && *choice.clearedFingerprint == file.fingerprint()) {
        return std::nullopt;
    }
    // Typed spaces are a name the user gave; nothing is trimmed.
    if (!choice.customSubfolder.isEmpty()) {
        return choice.customSubfolder;
    }
    if (!choice.groupBySubjob) {
        return std::nullopt;
    }
    return SubjobGrouping::detectSubjob(file.filename(), suggested);
}

// For a page 600 high the result is 170 without operations and 120 with them; at 500 it is 80, the
// floor, against 20 before clamping.
double previewHeight(double viewportHeight, bool hasOperations) {
    // The staged-files bar takes room under the page, so the picture gives way to it.
    return std::clamp(viewportHeight - (hasOperations ? 480.0 : 430.0), 80.0, 170.0);
}

QString swipeHint(double dragWidth, bool hasSuggestion) {
    // Both limits are exclusive: a drag of exactly 35 points either way still shows no word.
    if (dragWidth < -35) {
        return QStringLiteral(u"ĐỂ SAU");
    }
    if (dragWidth > 35) {
        return hasSuggestion ? QStringLiteral(u"CHỌN DỰ ÁN") : QStringLiteral(u"CHỌN THƯ MỤC ↓");
    }
    return {};
}

double cardTurn(double dragWidth, bool reduceMotion) {
    // A drag of 90 points to the right turns the card 3°, the same to the left −3°.
    return reduceMotion ? 0.0 : dragWidth / 30.0;
}

std::vector<Project> shelfProjects(const std::vector<Project>& recentProjects, const QString& search) {
    const QString needle = Tokens::normalize(search);
    std::vector<Project> shelf;
    for (const Project& project : recentProjects) {
        if (project.status == ProjectStatus::archived) {
            continue;
        }
        // The search is tested as typed, not as normalized. If its normalized form is empty,
        // contains() is true for each project and the shelf is not narrowed. Name and aliases are
        // joined by spaces into one text, so a search can also match across the end of one and the
        // start of the next.
        if (!search.isEmpty() &&
            !Tokens::normalize(project.name + QLatin1Char(' ') + project.aliases.join(QLatin1Char(' ')))
                 .contains(needle)) {
            continue;
        }
        shelf.push_back(project);
    }
    return shelf;
}

FlightStep flightStep(const QString& sourceID, const std::optional<OperationPlan>& plan,
                      const std::vector<ValidationResult>& checks, bool busy) {
    // A check of the same source with an issue does not decide: a later one may have passed.
    const bool checked = std::any_of(checks.begin(), checks.end(), [&](const ValidationResult& result) {
        return result.operation.source.path() == sourceID && !result.issue;
    });
    // Any operation on the source counts here, whatever its type, unlike staged(), which takes
    // moves only.
    const bool planned =
        plan && std::any_of(plan->operations.begin(), plan->operations.end(),
                            [&](const PlannedOperation& operation) { return operation.source.path() == sourceID; });
    // Tested before `busy`, so a flight whose move is ready starts even while other work runs.
    // With only one of the two present it waits or is dropped.
    if (checked && planned) {
        return FlightStep::start;
    }
    return busy ? FlightStep::keep : FlightStep::drop;
}

DeckLayout deckLayout(bool hasCard, double width, double height) {
    if (!hasCard) {
        return DeckLayout{};
    }
    // The shelf stands beside the card only where the card keeps its own width (520) beside it,
    // with the page's padding (18 a side) and the spacing (16). A narrower page, a window snapped to
    // half a laptop's screen, puts the shelf under the card, as tall as beside it: a shelf squeezed
    // to one row of tiles, or pushed past the window's edge, cannot be used.
    constexpr double shelfWidth = 210;
    // The sum is 782, and a page exactly that wide still gets the shelf beside the card.
    constexpr double sideBySideWidth = 520 + 16 + shelfWidth + 2 * 18;
    // A page 600 high gives a shelf of 390; below 470 it stays at 260 and above 650 at 440.
    const double shelfHeight = std::clamp(height - 210, 260.0, 440.0);
    if (width >= sideBySideWidth) {
        return DeckLayout{DeckMode::sideBySide, shelfWidth, shelfHeight};
    }
    return DeckLayout{DeckMode::stacked, 0, shelfHeight};
}

// Postponed files win over staged ones in both icon and title, since they can be brought back from
// here. The title has one more case than the icon: with nothing postponed or staged, it tells an
// empty list from a group that is merely empty. The scan offer depends on `anyFiles` alone.
EmptyDeck emptyDeck(int skippedInGroup, bool anyStaged, bool anyFiles) {
    EmptyDeck deck;
    deck.icon = skippedInGroup > 0 ? QStringLiteral("moon.zzz.fill")
                : anyStaged        ? QStringLiteral("tray.full.fill")
                                   : QStringLiteral("tray.fill");
    deck.title = skippedInGroup > 0 ? QStringLiteral("Bạn đã để sau %1 tệp").arg(skippedInGroup)
                 : anyStaged        ? QStringLiteral("Tệp đã ở khay duyệt")
                 : !anyFiles        ? QStringLiteral("Gọn rồi nè!")
                                    : QStringLiteral("Nhóm này đang trống");
    deck.reopenCount = std::max(skippedInGroup, 0);
    deck.offersScan = !anyFiles;
    return deck;
}

QString reopenTitle(int count) {
    return QStringLiteral("Xem lại %1 tệp để sau").arg(count);
}

QString displayName(const std::optional<QString>& stored) {
    // A name that was never stored and one that normalizeName gives nothing for both end in the
    // fallback.
    const std::optional<QString> name = stored ? Settings::normalizeName(*stored) : std::nullopt;
    return name.value_or(QStringLiteral("Bạn"));
}

// The first count above zero, in the order of the branches, picks the set of lines, so staged
// files are mentioned only when the group has neither remaining nor postponed ones.
QString companionLine(const Conversation& conversation, const QString& name, int dialogueIndex) {
    QStringList lines;
    if (conversation.remaining > 0) {
        lines = {name + QStringLiteral(" ơi, mình đưa tệp về nhà nhé?"),
                 QStringLiteral("Kéo tệp vào folder bạn muốn. Mình giữ chỗ cho!"),
                 QStringLiteral("Chưa chắc thì để sau nha, không cần vội."),
                 QStringLiteral("Nhiều folder quá? Rê sát mép để mình cuộn giúp!")};
    } else if (conversation.skippedInGroup > 0) {
        lines = {name + QStringLiteral(" ơi, tệp để sau vẫn ở đây. Bấm pill màu để xem lại nha."),
                 QStringLiteral("Không cần làm hết một lần đâu. Khi sẵn sàng, mình cùng xem tiếp!")};
    } else if (conversation.staged > 0) {
        lines = {name + QStringLiteral(" ơi, duyệt tệp đã chọn là xong nhé!"),
                 QStringLiteral("Mình mới giữ lựa chọn thôi. Bấm Sắp xếp để chuyển tệp nha.")};
    } else if (conversation.pending > 0) {
        lines = {QStringLiteral("Nhóm này trống rồi, ") + name + QStringLiteral(". Chọn pill khác để xem tệp nhé."),
                 QStringLiteral("Tệp vẫn ở các nhóm màu bên dưới, mình xem tiếp không?")};
    } else {
        lines = {QStringLiteral("Gọn rồi, ") + name + QStringLiteral("! Nghỉ một chút thôi."),
                 QStringLiteral("Hôm nay gọn đẹp rồi. Có tệp mới thì gọi mình nhé!")};
    }
    // The index may grow without limit and wraps by the size of the chosen set: 5 gives the second
    // line of four and also the second of two. A negative index reads as 0. Each branch must leave
    // at least one line, or the remainder divides by zero.
    return lines.at(std::max(dialogueIndex, 0) % lines.size());
}

bool mascotHappy(const Conversation& conversation) {
    // Staged files are not looked at, so the mascot can be happy while some still wait for review.
    return conversation.remaining == 0 && conversation.pending == 0;
}

QString headerCount(int remaining) {
    return QStringLiteral("%1 tệp").arg(remaining);
}

std::array<int, 4> pillCounts(const SortingQueue::Queued& pending) {
    // Each group's state by its pill's filter, looked up once rather than once per file.
    std::array<std::optional<ConfidenceState>, 4> states;
    // Starts at 1 because the first pill stands for no single state; its count is the size of the
    // whole list.
    for (std::size_t pill = 1; pill < pillGroups.size(); ++pill) {
        // The filter text must match a state's raw value. One that does not parse leaves an empty
        // optional, which equals no file's state, and the pill would stay at 0 without an error.
        states[pill] = json::fromRawValue<ConfidenceState>(QString::fromUtf8(pillGroups[pill].filter));
    }
    std::array<int, 4> counts{int(pending.size()), 0, 0, 0};
    for (const Classification* file : pending) {
        for (std::size_t pill = 1; pill < pillGroups.size(); ++pill) {
            if (states[pill] == file->state) {
                ++counts[pill];
            }
        }
    }
    return counts;
}

QString pillTitle(int pill, int count) {
    // at() throws for a pill outside 0 to 3; a negative one becomes a huge index and throws too.
    return QString::fromUtf8(pillGroups.at(std::size_t(pill)).title) + QLatin1Char(' ') + QString::number(count);
}

QString pillSymbol(int pill) {
    return pill == 0 ? QStringLiteral("tray.fill") : QStringLiteral("circle.grid.2x2.fill");
}

QString countdown(const std::optional<Instant>& sortStarted, Instant now) {
    const double elapsed = sortStarted ? now - *sortStarted : 0.0;
    // Whole elapsed seconds are taken off: after 61.5 seconds 239 are left, shown as "3:59".
    // Without a session the text is "5:00", and past five minutes it stays at "0:00".
    const long long left = std::max(300LL - static_cast<long long>(std::floor(elapsed)), 0LL);
    return QString::asprintf("%lld:%02lld", left / 60, left % 60);
}

bool countdownRuns(const std::optional<Instant>& sortStarted, Instant now) {
    // Uses the unrounded time with the same 300-second limit as countdown, and the two must change
    // together. At 299.5 seconds the text is "0:01" and this is true; at 300 the text is "0:00"
    // and this is false, so the last text arrives with the first false answer.
    return sortStarted && now - *sortStarted < 300.0;
}

QString checksTitle(int issues) {
    return QStringLiteral("Cần kiểm tra (%1)").arg(issues);
}

} // namespace kivo::SortingRules
