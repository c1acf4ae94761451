#include "core/classification/classification_pass.h"

#include "core/base/parallel_for.h"
#include "core/base/unicode_text.h"
#include "core/classification/tokens.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstring>
#include <memory>
#include <string>

namespace kivo {

namespace {

// The reasons kept with each part of a score (Candidate::signals), in English as the classification
// has always recorded them; the translation's labels give the plain ones their Vietnamese.
const QString aliasReason = u"Alias: "_qs; // Untranslated: a recorded reason.
const QString partialNameReason = u"Partial name match"_qs;
const QString reinforcementReason = u"Learned token reinforcement: "_qs; // Untranslated: a recorded reason.
const QString rejectionReason = u"Rejected token: "_qs;                  // Untranslated: a recorded reason.
const QString recentActivityReason = u"Recent project activity"_qs;
const QString relatedFilesReason = u"Related files in export window"_qs;
const QString confirmedReason = u"Explicitly confirmed file"_qs;
const QString ambiguityReason = u"Ambiguous competing project — review required"_qs;

constexpr std::int64_t partialNamePoints = 32;
constexpr std::int64_t confirmedPoints = 100;
constexpr std::int64_t pointsPerRelatedFile = 9;
constexpr std::int64_t relatedFilesCap = 18;
// Files saved within ten minutes of each other in one folder are usually one piece of work.
constexpr double relatedFilesWindow = 600;
constexpr double recentActivityWindow = 7 * 86400;
// A lead this small over the runner-up is not enough to act on without the user.
constexpr std::int64_t ambiguityMargin = 14;
constexpr std::int64_t ambiguityCap = 69;

// A name has a handful of meaningful tokens: comparing each with each is quicker than keeping a
// second, sorted copy of every file's list.
bool intersects(std::span<const int> a, std::span<const int> b) {
    return std::any_of(a.begin(), a.end(), [&](int token) { return std::find(b.begin(), b.end(), token) != b.end(); });
}

// Keeps `item` as a project's strongest support or weakest rejection when it is stronger (or weaker)
// than the one `held`, or as strong and earlier among the associations.
template <class Evidence>
void hold(const Evidence*& held, const Evidence& item) {
    const bool better = !held || (item.strength > 0 ? item.strength > held->strength : item.strength < held->strength);
    if (better || (held->strength == item.strength && item.order < held->order)) held = &item;
}

// The first candidate of an ambiguous ranking, capped by `capping` points to `score`.
void capAsAmbiguous(Candidate& lead, std::int64_t capping, std::int64_t score) {
    lead.signals.push_back({ambiguityReason, capping});
    lead.score = score;
}

// Texts compared often are compared as small numbers.
int intern(QHash<QString, int>& ids, const QString& text) {
    if (const auto found = ids.constFind(text); found != ids.constEnd()) return *found;
    const int id = int(ids.size());
    ids.insert(text, id);
    return id;
}

} // namespace

// The projects one file has touched, found by project index without a search. One per thread is
// reused from file to file: a pass classifies thousands of files, and fresh scratch memory for
// each would cost more than the scoring.
struct ClassificationPass::Scores {
    void reset(std::size_t projects) {
        for (std::size_t slot = 0; slot < count; ++slot) slots[entries[slot].project] = -1;
        slots.resize(projects, -1);
        // A slot for every project at once: a file touches most of them, and growing the list entry by
        // entry cost a fifth of gathering them.
        if (entries.size() < projects) {
            entries.resize(projects);
            points.resize(projects);
        }
        count = 0;
        scored.clear();
    }

    Gathered& at(int project) {
        int& slot = slots[project];
        if (slot < 0) {
            slot = int(count++);
            entries[std::size_t(slot)] = {.project = project};
        }
        return entries[std::size_t(slot)];
    }
    Gathered* find(int project) { return slots[project] < 0 ? nullptr : &entries[slots[project]]; }

    std::vector<int> slots;
    std::vector<Gathered> entries; // the first `count` are the projects this file touched
    std::size_t count = 0;
    std::vector<std::int64_t> points; // each entry's score, the first `count` written by rank
    // Entries that score above 0, as rank placed them: for a waiting file only the first two.
    std::vector<std::size_t> scored;
};

ClassificationPass::ClassificationPass(const std::vector<Project>& projects, const LearningData& learning,
                                       Thresholds thresholds, Instant now)
    : thresholds_(thresholds) {
    QHash<Uuid, std::vector<int>> projectsById;
    projects_.reserve(projects.size());
    for (std::size_t p = 0; p < projects.size(); ++p) {
        const Project& project = projects[p];
        ProjectFacts facts;
        facts.id = project.id;
        facts.archived = project.status == ProjectStatus::archived;
        if (project.lastActivity) {
            const double interval = now - *project.lastActivity;
            if (interval >= 0 && interval < recentActivityWindow) {
                facts.recentPoints = project.status == ProjectStatus::active ? 10 : 4;
            }
        }
        const QStringList names = QStringList{project.name} + project.aliases;
        for (const QString& name : names) {
            const QStringList all = Tokens::all(name);
            const QStringList meaningful = Tokens::meaningfulAmong(all);
            // Only the project's own name, not its aliases, gives a partial match.
            if (facts.names.empty()) {
                for (const QString& token : meaningful) projectsByNameToken_[tokenId(token)].push_back(int(p));
            }
            Name entry;
            // A name without tokens, or without a meaningful one, never matches; keeping its place
            // in the list would only cost look-ups.
            if (!all.isEmpty() && !meaningful.isEmpty()) {
                for (const QString& token : all) entry.tokens.push_back(tokenId(token));
                entry.reason = aliasReason + name;
                entry.points = all.size() >= 2 ? 78 : 72;
                namesByFirstToken_[entry.tokens.front()].push_back({int(p), int(facts.names.size())});
            }
            facts.names.push_back(std::move(entry));
        }
        projectsById[project.id].push_back(int(p));
        projects_.push_back(std::move(facts));
    }

    rankOrder_.resize(projects_.size());
    for (std::size_t p = 0; p < projects_.size(); ++p) rankOrder_[p] = int(p);
    std::vector<QString> idTexts;
    for (const ProjectFacts& project : projects_) idTexts.push_back(uuidText(project.id));
    std::stable_sort(rankOrder_.begin(), rankOrder_.end(), [&](int a, int b) { return idTexts[a] < idTexts[b]; });
    rankPosition_.resize(projects_.size());
    for (std::size_t position = 0; position < rankOrder_.size(); ++position)
        rankPosition_[rankOrder_[position]] = int(position);
    firstWithSameId_.resize(projects_.size());
    for (std::size_t p = 0; p < projects_.size(); ++p)
        firstWithSameId_[p] = projectsById.value(projects_[p].id).front();

    evidenceReasons_.resize(learning.associations.size());
    for (std::size_t order = 0; order < learning.associations.size(); ++order) {
        const Association& association = learning.associations[order];
        const std::int64_t strength = association.strength();
        const auto owners = projectsById.constFind(association.projectID);
        if (strength == 0 || owners == projectsById.constEnd()) continue;
        evidenceReasons_[order] = (strength > 0 ? reinforcementReason : rejectionReason) + association.token;
        std::vector<Evidence>& evidence =
            (strength > 0 ? supportByToken_ : rejectionByToken_)[tokenId(association.token)];
        for (int project : *owners) evidence.push_back({project, int(order), strength});
    }
}

int ClassificationPass::tokenId(QStringView token) {
    const std::size_t hash = qHash(token, QHashSeed::globalSeed());
    std::size_t slot = hash;
    for (const std::size_t mask = tokenSlots_.size() - 1; !tokenSlots_.empty(); slot = slot + 1) {
        const std::uint32_t held = tokenSlots_[slot & mask];
        if (held == 0) break;
        if (tokenHashes_[held - 1] != hash) continue;
        // Compared here rather than by Qt's general comparison: a matching hash is nearly always the
        // same word, a few units long.
        const QString& text = tokenTexts_[held - 1];
        if (text.size() == token.size() &&
            std::memcmp(text.utf16(), token.utf16(), std::size_t(token.size()) * sizeof(char16_t)) == 0) {
            return int(held - 1);
        }
    }
    const int id = int(tokenTexts_.size());
    tokenTexts_.push_back(token.toString());
    meaningful_.push_back(Tokens::isMeaningful(tokenTexts_.back()));
    tokenHashes_.push_back(hash);
    tokenOrderKeys_.push_back(UnicodeText::codePointOrderKey(token));
    if (2 * tokenTexts_.size() > tokenSlots_.size()) {
        // Twice as many slots, every id put back in its place.
        tokenSlots_.assign(std::max<std::size_t>(64, 2 * tokenSlots_.size()), 0);
        const std::size_t mask = tokenSlots_.size() - 1;
        for (std::size_t held = 0; held < tokenHashes_.size(); ++held) {
            std::size_t at = tokenHashes_[held];
            while (tokenSlots_[at & mask] != 0) ++at;
            tokenSlots_[at & mask] = std::uint32_t(held + 1);
        }
    } else {
        tokenSlots_[slot & (tokenSlots_.size() - 1)] = std::uint32_t(id + 1);
    }
    return id;
}

int ClassificationPass::folderId(const QString& folder) {
    // The same text as the last file's when it is the same string (a scan's files share their root's).
    if (!lastFolder_ || lastFolder_->constData() != folder.constData() || lastFolder_->size() != folder.size()) {
        lastFolderId_ = intern(folderIds_, folder);
        lastFolder_ = &folder;
    }
    return lastFolderId_;
}

void ClassificationPass::addNameMatches(std::span<const int> allTokens) {
    const std::size_t first = matches_.size();
    for (std::size_t start = 0; start < allTokens.size(); ++start) {
        for (const NameRef& ref : namesByFirstToken_.of(allTokens[start])) {
            const std::vector<int>& name = projects_[ref.project].names[ref.name].tokens;
            if (name.size() > allTokens.size() - start ||
                !std::equal(name.begin(), name.end(), allTokens.begin() + std::ptrdiff_t(start))) {
                continue;
            }
            // The most specific name wins: most tokens, then the earliest in the name list.
            const auto existing = std::find_if(matches_.begin() + std::ptrdiff_t(first), matches_.end(),
                                               [&](const NameRef& m) { return m.project == ref.project; });
            if (existing == matches_.end()) {
                matches_.push_back(ref);
            } else {
                const std::size_t held = projects_[ref.project].names[existing->name].tokens.size();
                if (name.size() > held || (name.size() == held && ref.name < existing->name)) *existing = ref;
            }
        }
    }
    std::sort(matches_.begin() + std::ptrdiff_t(first), matches_.end(),
              [](const NameRef& a, const NameRef& b) { return a.project < b.project; });
}

namespace {

// What a pass reads of a file's name before it numbers the words: the category of its extension and
// the words of its stem, as views of the normal form `normalizer` keeps until the next name.
struct NameReading {
    Category category = Category::reference;
    QVarLengthArray<QStringView, 16> words;
};

NameReading readName(const FileRecord& file, Tokens::Normalizer& normalizer) {
    // The name, its stem and its extension as splitName cuts them, read in place.
    const QStringView name = file.url.nameView();
    const qsizetype dot = extensionDot(name);
    return {CategoryRules::infer(dot < 0 ? QStringView() : name.sliced(dot + 1)),
            Tokens::split(normalizer(dot < 0 ? name : name.first(dot)))};
}

// The names of a run of files read on one thread: each one's category and words, the words copied
// one after the other into one text.
struct ReadNames {
    std::vector<Category> categories;
    std::vector<std::size_t> wordEnds;                    // per file, where its words end in `words`
    std::vector<std::pair<std::size_t, qsizetype>> words; // where each word starts in `text`, and its length
    std::u16string text;
};

} // namespace

std::size_t ClassificationPass::add(const FileRecord& file) {
    const NameReading reading = readName(file, normalizer_);
    return addRead(file, reading.category, reading.words);
}

void ClassificationPass::addAll(std::span<const FileRecord> files) {
    std::vector<std::unique_ptr<ReadNames>> read(files.size());
    parallelFor(files.size(), [&](std::size_t begin, std::size_t end) {
        auto names = std::make_unique<ReadNames>();
        Tokens::Normalizer normalizer;
        for (std::size_t i = begin; i < end; ++i) {
            const NameReading reading = readName(files[i], normalizer);
            names->categories.push_back(reading.category);
            for (const QStringView word : reading.words) {
                names->words.push_back({names->text.size(), word.size()});
                names->text.append(word.utf16(), std::size_t(word.size()));
            }
            names->wordEnds.push_back(names->words.size());
        }
        read[begin] = std::move(names);
    });
    for (std::size_t begin = 0; begin < files.size();) {
        const ReadNames& names = *read[begin];
        QVarLengthArray<QStringView, 16> words;
        for (std::size_t file = 0, word = 0; file < names.categories.size(); ++file) {
            words.clear();
            for (; word < names.wordEnds[file]; ++word) {
                words.push_back(QStringView(names.text.data() + names.words[word].first, names.words[word].second));
            }
            addRead(files[begin + file], names.categories[file], words);
        }
        begin += names.categories.size();
    }
}

std::size_t ClassificationPass::addRead(const FileRecord& file, Category category, std::span<const QStringView> words) {
    FileFacts facts;
    facts.record = &file;
    facts.modified = file.identity.modified;
    facts.folder = folderId(file.sourceFolder.path());
    facts.category = category;
    QVarLengthArray<int, 16> allIds;
    const std::size_t firstToken = orderedTokens_.size();
    for (const QStringView token : words) {
        const int id = tokenId(token);
        allIds.push_back(id);
        if (meaningful_[id]) orderedTokens_.push_back(id);
    }
    // As Tokens::meaningfulAmong orders them; equal texts are one id, so they end up side by side.
    const auto tokens = orderedTokens_.begin() + std::ptrdiff_t(firstToken);
    std::sort(tokens, orderedTokens_.end(), [&](int a, int b) {
        if (tokenOrderKeys_[a] != tokenOrderKeys_[b]) return tokenOrderKeys_[a] < tokenOrderKeys_[b];
        return UnicodeText::codePointLess(tokenTexts_[a], tokenTexts_[b]);
    });
    orderedTokens_.erase(std::unique(tokens, orderedTokens_.end()), orderedTokens_.end());
    facts.firstToken = std::uint32_t(firstToken);
    facts.tokenCount = std::uint32_t(orderedTokens_.size() - firstToken);
    facts.firstMatch = std::uint32_t(matches_.size());
    addNameMatches(allIds);
    facts.matchCount = std::uint32_t(matches_.size() - facts.firstMatch);
    files_.push_back(facts);
    return files_.size() - 1;
}

void ClassificationPass::addSignals(std::size_t index, std::span<const std::size_t> neighbours, Scores& scores) const {
    const FileFacts& file = files_[index];
    for (const NameRef& match : matchesOf(file)) scores.at(match.project).name = match.name;
    for (int token : tokensOf(file)) {
        for (int project : projectsByNameToken_.of(token)) scores.at(project).partial = true;
        for (const Evidence& item : supportByToken_.of(token)) hold(scores.at(item.project).strongest, item);
    }
    // A third of the projects a file's shared words reach have only rejections from it: left untouched,
    // they cost neither their gathering nor their scoring.
    for (int token : tokensOf(file)) {
        for (const Evidence& item : rejectionByToken_.of(token)) {
            if (Gathered* entry = scores.find(item.project)) hold(entry->weakest, item);
        }
    }
    // A neighbour counts for every project one of whose names it carries; only projects that
    // already have a signal can use the count, so no others are touched, and a file without any signal
    // or a neighbour without any name has nothing to count.
    if (scores.count == 0) return;
    for (std::size_t n : neighbours) {
        const FileFacts& neighbour = files_[n];
        if (neighbour.matchCount == 0 || neighbour.folder != file.folder ||
            std::abs(neighbour.modified - file.modified) >= relatedFilesWindow ||
            !intersects(tokensOf(neighbour), tokensOf(file)) || neighbour.record->id() == file.record->id()) {
            continue;
        }
        for (const NameRef& match : matchesOf(neighbour)) {
            if (Gathered* entry = scores.find(match.project)) ++entry->related;
        }
    }
}

ClassificationPass::Gathered ClassificationPass::rejectedOnly(std::size_t index, int project) const {
    Gathered gathered{.project = project};
    for (int token : tokensOf(files_[index])) {
        for (const Evidence& item : rejectionByToken_.of(token)) {
            if (item.project == project) hold(gathered.weakest, item);
        }
    }
    return gathered;
}

// The signals one project earns for one file, in the order they are shown. Kept on the stack: a file
// is scored against every project it touched, and only the candidates written out need a list.
struct ClassificationPass::Found {
    struct Signal {
        const QString* reason;
        std::int64_t points;
    };
    // Left unset past `count`: clearing them for each candidate written out costs more than writing it.
    std::array<Signal, 5> signals;
    std::size_t count = 0;

    void add(const QString& reason, std::int64_t points) { signals[count++] = {&reason, points}; }
};

// Only the score of the signals, for each project a file touched: only the candidates written out
// need their signals.
struct ClassificationPass::Total {
    std::int64_t points = 0;

    void add(const QString&, std::int64_t more) { points += more; }
    std::int64_t score() const { return std::clamp<std::int64_t>(points, 0, 100); }
};

template <class Sink>
void ClassificationPass::signalsOf(const Gathered& entry, Sink& sink) const {
    const ProjectFacts& project = projects_[entry.project];
    if (entry.confirmed) {
        sink.add(confirmedReason, confirmedPoints);
        return;
    }
    std::int64_t named = 0;
    bool supported = false;
    const auto add = [&](const QString& reason, std::int64_t points) {
        sink.add(reason, points);
        supported = supported || points >= 1;
    };
    if (entry.name >= 0) {
        named = project.names[entry.name].points;
        add(project.names[entry.name].reason, named);
    } else if (entry.partial) {
        named = partialNamePoints;
        add(partialNameReason, named);
    }
    if (entry.strongest) {
        add(evidenceReasons_[std::size_t(entry.strongest->order)],
            std::max<std::int64_t>(entry.strongest->strength - named, 0));
    }
    if (entry.weakest) add(evidenceReasons_[std::size_t(entry.weakest->order)], entry.weakest->strength);
    if (supported && project.recentPoints > 0) sink.add(recentActivityReason, project.recentPoints);
    if (supported && entry.related > 0) {
        sink.add(relatedFilesReason, std::min(pointsPerRelatedFile * entry.related, relatedFilesCap));
    }
}

Candidate ClassificationPass::candidate(const Gathered& entry) const {
    Found found;
    signalsOf(entry, found);
    Total total;
    Candidate candidate{projects_[entry.project].id, 0, {}};
    candidate.signals.reserve(found.count);
    for (std::size_t i = 0; i < found.count; ++i) {
        total.add(*found.signals[i].reason, found.signals[i].points);
        candidate.signals.push_back({*found.signals[i].reason, found.signals[i].points});
    }
    candidate.score = total.score();
    return candidate;
}

// What ranking one file decided beyond the order of its projects.
struct ClassificationPass::Ranking {
    std::int64_t score = 0; // the lead's, after the ambiguity cap
    bool ambiguous = false; // capped by `capping` points
    std::int64_t capping = 0;
    ConfidenceState state = ConfidenceState::noIdea;
    Category category = Category::reference;
};

ClassificationPass::Ranking ClassificationPass::rank(std::size_t index, std::span<const std::size_t> neighbours,
                                                     const Assignment* assignment, std::size_t placed,
                                                     Scores& scores) const {
    const FileFacts& file = files_[index];
    const bool assigned = assignment && file.record->hasFingerprint(assignment->fingerprint);

    scores.reset(projects_.size());
    if (assigned) {
        for (std::size_t p = 0; p < projects_.size(); ++p) {
            if (projects_[p].id == assignment->projectID) scores.at(int(p)).confirmed = true;
        }
    }
    addSignals(index, neighbours, scores);

    // Only projects with some signal can score above 0. They are ranked by score, then by
    // identifier text (and given order); every other project follows with 0 in identifier order.
    // Scores are summed on the stack; only the candidates written out get their list of signals.
    std::vector<std::int64_t>& points = scores.points;
    std::vector<std::size_t>& scored = scores.scored;
    const auto before = [&](std::size_t a, std::size_t b) {
        if (points[a] != points[b]) return points[a] > points[b];
        return rankPosition_[scores.entries[a].project] < rankPosition_[scores.entries[b].project];
    };
    // Only the candidates written out, and the runner-up the ambiguity rule reads, need their place.
    // What a waiting file keeps needs the first two alone, held in order as the scores are summed:
    // a file touches dozens of projects, and sorting them was a tenth of scoring it.
    const bool firstTwo = placed <= 2;
    for (std::size_t slot = 0; slot < scores.count; ++slot) {
        Total total;
        signalsOf(scores.entries[slot], total);
        points[slot] = total.score();
        if (points[slot] <= 0) continue;
        if (!firstTwo || scored.size() < 2) {
            scored.push_back(slot);
        } else if (before(slot, scored[1])) {
            scored[1] = slot;
        } else {
            continue;
        }
        if (firstTwo && scored.size() == 2 && before(scored[1], scored[0])) std::swap(scored[0], scored[1]);
    }
    if (!firstTwo) {
        const auto last = scored.begin() + std::ptrdiff_t(std::min(placed, scored.size()));
        std::partial_sort(scored.begin(), last, scored.end(), before);
    }

    Ranking ranking;
    // The first candidate: the best scored project, else the first in identifier order.
    const int top =
        !scored.empty() ? scores.entries[scored.front()].project : (rankOrder_.empty() ? -1 : rankOrder_.front());
    std::int64_t best = scored.empty() ? 0 : points[scored[0]];
    const std::int64_t runnerUp = scored.size() >= 2 ? points[scored[1]] : 0;
    if (projects_.size() >= 2 && best >= 1 && best - runnerUp <= ambiguityMargin && !assigned) {
        // The capped candidate stays first even below the runner-up: the user is to decide.
        const std::int64_t capped = std::min(best, ambiguityCap);
        ranking.ambiguous = true;
        ranking.capping = capped - best;
        best = capped;
    }
    ranking.score = best;
    ranking.state = thresholds_.state(best);
    // A finished project can be likely, never sure enough to move files into unasked.
    if (top >= 0 && projects_[firstWithSameId_[top]].archived && best >= thresholds_.probably) {
        ranking.state = ConfidenceState::probably;
    }
    ranking.category = assigned ? assignment->category : file.category;
    return ranking;
}

template <class Take>
void ClassificationPass::candidatesInOrder(const Scores& scores, std::size_t count, Take take) const {
    std::size_t taken = 0;
    for (std::size_t i = 0; i < scores.scored.size() && taken < count; ++i, ++taken) {
        const std::size_t slot = scores.scored[i];
        take(scores.entries[slot].project, int(slot));
    }
    for (std::size_t position = 0; position < rankOrder_.size() && taken < count; ++position) {
        const int p = rankOrder_[position];
        const int slot = scores.slots[p];
        if (slot >= 0 && scores.points[slot] > 0) continue; // ranked above
        take(p, slot);
        ++taken;
    }
}

Classification ClassificationPass::classify(std::size_t index, std::span<const std::size_t> neighbours,
                                            const Assignment* assignment, std::size_t kept) const {
    thread_local Scores scores;
    const std::size_t count = std::min(kept, projects_.size());
    const Ranking ranking = rank(index, neighbours, assignment, count, scores);
    std::vector<Candidate> ranked;
    ranked.reserve(count);
    candidatesInOrder(scores, count, [&](int project, int slot) {
        ranked.push_back(candidate(slot >= 0 ? scores.entries[slot] : rejectedOnly(index, project)));
    });
    if (ranking.ambiguous && !ranked.empty()) capAsAmbiguous(ranked[0], ranking.capping, ranking.score);
    return Classification{*files_[index].record, std::move(ranked), ranking.category, ranking.state};
}

ClassificationPass::Lead ClassificationPass::lead(std::size_t index, std::span<const std::size_t> neighbours,
                                                  const Assignment* assignment) const {
    thread_local Scores scores;
    const Ranking ranking = rank(index, neighbours, assignment, 1, scores);
    Lead lead;
    candidatesInOrder(scores, 1, [&](int project, int slot) {
        lead.project = project;
        lead.gathered = slot >= 0 ? scores.entries[slot] : rejectedOnly(index, project);
        lead.touched = slot >= 0 || lead.gathered.weakest;
    });
    lead.ambiguous = ranking.ambiguous;
    lead.capping = ranking.capping;
    lead.score = ranking.score;
    lead.category = ranking.category;
    lead.state = ranking.state;
    return lead;
}

Classification ClassificationPass::written(std::size_t index, const Lead& lead) const {
    std::vector<Candidate> ranked;
    if (lead.project >= 0) {
        ranked.push_back(lead.touched ? candidate(lead.gathered) : Candidate{projects_[lead.project].id, 0, {}});
        if (lead.ambiguous) capAsAmbiguous(ranked[0], lead.capping, lead.score);
    }
    return Classification{*files_[index].record, std::move(ranked), lead.category, lead.state};
}

} // namespace kivo
