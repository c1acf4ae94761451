#include "core/studio/file_insights.h"

#include "core/base/file_manager_order.h"
#include "core/base/unicode_text.h"
#include "core/classification/tokens.h"
#include "core/text/date_text.h"

#include <QDateTime>
#include <QHash>
#include <QRegularExpression>
#include <QSet>

#include <algorithm>
#include <limits>
#include <optional>

namespace kivo::FileInsights {

namespace {

// The stretch of time a period covers, seen at `now` in `zone`.
struct Span {
    Instant start;
    Instant end;
    bool endIncluded = true;

    bool contains(Instant date) const { return date >= start && (endIncluded ? date <= end : date < end); }
};

// None for `all`, which takes every date, later than `now` too.
std::optional<Span> spanOf(TimelinePeriod period, Instant now, const QTimeZone& zone) {
    if (period == TimelinePeriod::all) return std::nullopt;
    const QDateTime localNow = QDateTime::fromMSecsSinceEpoch(now.unixMilliseconds(), zone);
    const QDateTime todayStarts = localNow.date().startOfDay(zone);
    const Instant startOfToday = Instant::fromUnixMilliseconds(todayStarts.toMSecsSinceEpoch());
    switch (period) {
    case TimelinePeriod::all:
        break;
    case TimelinePeriod::today:
        return Span{startOfToday, now};
    case TimelinePeriod::yesterday: {
        // Calendar days, not 86,400 s: the day before a daylight-saving change is 23 or 25 hours long.
        // A day the zone cannot step back to leaves an empty span.
        const QDateTime yesterdayStarts = todayStarts.addDays(-1);
        const Instant start = yesterdayStarts.isValid()
                                  ? Instant::fromUnixMilliseconds(yesterdayStarts.toMSecsSinceEpoch())
                                  : startOfToday;
        return Span{start, startOfToday, false};
    }
    case TimelinePeriod::week: {
        // Seven calendar days back at the same wall-clock time; the shift is taken as a difference so
        // that `now` keeps its fraction of a millisecond.
        const QDateTime weekAgo = localNow.addDays(-7);
        const Instant start =
            weekAgo.isValid()
                ? now - static_cast<double>(localNow.toMSecsSinceEpoch() - weekAgo.toMSecsSinceEpoch()) / 1000
                : now;
        return Span{start, now};
    }
    }
    return std::nullopt;
}

void sortNewestFirst(std::vector<FileRecord>& records) {
    std::stable_sort(records.begin(), records.end(), [](const FileRecord& a, const FileRecord& b) {
        return a.identity.modified > b.identity.modified;
    });
}

// Records grouped by a key, groups in the order their first member appeared, members in input order.
struct KeyedGroups {
    QHash<QString, std::size_t> index;
    std::vector<std::pair<QString, std::vector<FileRecord>>> groups;

    void add(const QString& key, const FileRecord& record) {
        const auto found = index.constFind(key);
        if (found != index.cend()) {
            groups[*found].second.push_back(record);
        } else {
            index.insert(key, groups.size());
            groups.push_back({key, {record}});
        }
    }
};

// The run of version markers that ends a folded stem. Markers are matched on the folded stem, which
// is already lower case; the Unicode classes let "\s" and "\d" take every space and digit a name can
// hold.
const QRegularExpression& trailingMarkers() {
    static const QRegularExpression pattern(
        QStringLiteral(R"re((?:[\s_.-]*(?:v\d+|version\d+|final\d*|copy\d*|edit\d*))+$)re"),
        QRegularExpression::UseUnicodePropertiesOption);
    return pattern;
}

QString foldedStem(const FileRecord& record) {
    return Tokens::normalize(splitName(record.filename()).stem);
}

// The words of a file's stem once trailing version markers are gone, joined with "_"; empty when
// nothing but markers (or nothing at all) is left.
QString familyWords(const FileRecord& record) {
    QString stripped = foldedStem(record);
    stripped.remove(trailingMarkers());
    return Tokens::all(stripped).join(u'_');
}

// Where a name stands among its versions, read from its trailing markers in order: versions ("v2",
// "version2") first by their number, then edits and copies, then "final", "final2" … A marker without
// a number counts as the first of its kind, and a name without markers, the original, comes first.
using VersionRank = std::vector<std::pair<int, qint64>>;

VersionRank versionRank(const FileRecord& record) {
    static const QRegularExpression marker(QStringLiteral(R"re((version|v|edit|copy|final)(\d*))re"),
                                           QRegularExpression::UseUnicodePropertiesOption);
    const QRegularExpressionMatch markers = trailingMarkers().match(foldedStem(record));
    VersionRank rank;
    if (!markers.hasMatch()) return rank;
    for (const QRegularExpressionMatch& match : marker.globalMatch(markers.captured())) {
        const QString kind = match.captured(1);
        const int stage = kind == u"final" ? 3 : kind == u"edit" || kind == u"copy" ? 2 : 1;
        bool ok = false;
        const qint64 number = match.captured(2).toLongLong(&ok);
        rank.emplace_back(stage, ok ? number : match.captured(2).isEmpty() ? 1 : std::numeric_limits<qint64>::max());
    }
    return rank;
}

} // namespace

std::vector<FileRecord> unique(const std::vector<FileRecord>& records) {
    std::vector<FileRecord> result;
    for (const FileRecord* record : uniqueInPlace(records)) result.push_back(*record);
    return result;
}

std::vector<const FileRecord*> uniqueInPlace(const std::vector<FileRecord>& records) {
    std::vector<const FileRecord*> result;
    result.reserve(records.size());
    QSet<QStringView> seen;
    seen.reserve(qsizetype(records.size()));
    for (const FileRecord& record : records) {
        if (!seen.contains(record.id())) {
            seen.insert(record.id());
            result.push_back(&record);
        }
    }
    return result;
}

bool isInPeriod(Instant date, TimelinePeriod period, Instant now, const QTimeZone& zone) {
    const std::optional<Span> span = spanOf(period, now, zone);
    return !span || span->contains(date);
}

FoldedNames foldedNames(const std::vector<FileRecord>& records) {
    FoldedNames folded;
    folded.reserve(qsizetype(records.size()));
    for (const FileRecord& record : records) folded.insert(record.id(), Tokens::normalize(record.filename()));
    return folded;
}

std::function<bool(Instant)> periodTest(TimelinePeriod period, Instant now, const QTimeZone& zone) {
    const std::optional<Span> span = spanOf(period, now, zone);
    if (!span) return [](Instant) { return true; };
    return [span = *span](Instant date) { return span.contains(date); };
}

std::vector<FileRecord> timeline(const std::vector<FileRecord>& records, TimelinePeriod period, const QString& search,
                                 std::uint64_t minimumBytes, Instant now, const QTimeZone& zone,
                                 const FoldedNames* folded) {
    const std::optional<Span> span = spanOf(period, now, zone);
    const QString foldedSearch = Tokens::normalize(search);
    const auto nameMatches = [&](const FileRecord& record) {
        if (folded) {
            if (const auto found = folded->constFind(record.id()); found != folded->cend()) {
                return found->contains(foldedSearch);
            }
        }
        return Tokens::normalize(record.filename()).contains(foldedSearch);
    };
    // Pointers until the end: most records of a large list are dropped, and copying each costs more
    // than testing it.
    std::vector<const FileRecord*> kept;
    QSet<QStringView> seen;
    seen.reserve(qsizetype(records.size()));
    for (const FileRecord& record : records) {
        const qsizetype before = seen.size();
        seen.insert(QStringView(record.id()));
        if (seen.size() == before) continue;
        if (span && !span->contains(record.identity.modified)) continue;
        if (record.identity.size < minimumBytes) continue;
        if (!search.isEmpty() && !nameMatches(record)) continue;
        kept.push_back(&record);
    }
    std::stable_sort(kept.begin(), kept.end(), [](const FileRecord* a, const FileRecord* b) {
        return a->identity.modified > b->identity.modified;
    });
    std::vector<FileRecord> result;
    result.reserve(kept.size());
    for (const FileRecord* record : kept) result.push_back(*record);
    return result;
}

std::vector<FileGroup> sessions(const std::vector<FileRecord>& records, double gap) {
    KeyedGroups folders;
    for (const FileRecord& record : unique(records)) folders.add(record.sourceFolder.path(), record);
    UnicodeText::stableSortByPlainText(folders.groups, [](const auto& group) { return group.first; });

    std::vector<FileGroup> result;
    for (auto& [folder, files] : folders.groups) {
        // Oldest first, equal times by path; the paths are composed once for the whole folder.
        std::vector<std::pair<QString, FileRecord>> byTime;
        byTime.reserve(files.size());
        for (FileRecord& file : files) {
            QString key = UnicodeText::plainTextKey(file.id());
            byTime.emplace_back(std::move(key), std::move(file));
        }
        std::stable_sort(byTime.begin(), byTime.end(), [](const auto& a, const auto& b) {
            if (a.second.identity.modified != b.second.identity.modified) {
                return a.second.identity.modified < b.second.identity.modified;
            }
            return UnicodeText::codePointLess(a.first, b.first);
        });

        std::vector<FileRecord> run;
        // Named in the capture: clang before 16 cannot capture a structured binding implicitly.
        const auto close = [&, &folder = folder] {
            if (run.empty()) return;
            const FileRecord& first = run.front();
            result.push_back(FileGroup{folder + u'|' + first.fingerprint(), DateText::medium(first.identity.modified),
                                       std::move(run)});
            run.clear();
        };
        for (auto& entry : byTime) {
            if (!run.empty() && entry.second.identity.modified - run.back().identity.modified > gap) close();
            run.push_back(std::move(entry.second));
        }
        close();
    }
    std::stable_sort(result.begin(), result.end(), [](const FileGroup& a, const FileGroup& b) {
        return a.files.back().identity.modified > b.files.back().identity.modified;
    });
    return result;
}

std::vector<FileGroup> versions(const std::vector<FileRecord>& records) {
    KeyedGroups families;
    for (const FileRecord& record : unique(records)) {
        const QString words = familyWords(record);
        // A name of nothing but markers belongs to no family. It is left out here rather than keyed
        // by its own path, which could read the same as another folder's family key.
        if (!words.isEmpty()) families.add(record.sourceFolder.path() + u'|' + words, record);
    }
    std::vector<FileGroup> result;
    for (auto& [key, files] : families.groups) {
        if (files.size() < 2) continue;
        sortNewestFirst(files);
        result.push_back(FileGroup{key, key.section(u'|', -1), std::move(files)});
    }
    UnicodeText::stableSortByPlainText(result, [](const FileGroup& group) { return group.title; });
    return result;
}

std::vector<FileRecord> readingOrder(std::vector<FileRecord> records) {
    UnicodeText::stableSortByPlainText(records, [](const FileRecord& record) { return record.id(); });
    FileManagerOrder::stableSort(records, [](const FileRecord& record) { return record.id(); });
    // The places each family of one folder holds in that order, which its versions then take in turn.
    QHash<QString, std::vector<std::size_t>> families;
    for (std::size_t at = 0; at < records.size(); ++at) {
        const QString words = familyWords(records[at]);
        if (!words.isEmpty()) families[records[at].url.parent().path() + u'|' + words].push_back(at);
    }
    for (const std::vector<std::size_t>& places : std::as_const(families)) {
        if (places.size() < 2) continue;
        std::vector<std::pair<VersionRank, FileRecord>> ranked;
        ranked.reserve(places.size());
        for (const std::size_t at : places) ranked.emplace_back(versionRank(records[at]), records[at]);
        std::ranges::stable_sort(ranked, [](const auto& a, const auto& b) { return a.first < b.first; });
        for (std::size_t i = 0; i < places.size(); ++i) records[places[i]] = std::move(ranked[i].second);
    }
    return records;
}

std::vector<FileRecord> forgotten(const std::vector<FileRecord>& records, std::int64_t days, Instant now) {
    if (days < 1) return {};
    const double minimumAge = static_cast<double>(days) * 86'400;
    std::vector<FileRecord> result;
    for (const FileRecord& record : records) {
        if (now - record.identity.modified >= minimumAge) result.push_back(record);
    }
    std::stable_sort(result.begin(), result.end(), [](const FileRecord& a, const FileRecord& b) {
        return a.identity.modified < b.identity.modified;
    });
    return result;
}

} // namespace kivo::FileInsights
