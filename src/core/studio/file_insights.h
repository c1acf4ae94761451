#pragma once

#include "core/base/instant.h"
#include "core/models/file_record.h"
#include "core/studio/file_group.h"
#include "core/studio/studio_filters.h"

#include <QHash>
#include <QString>
#include <QTimeZone>

#include <cstdint>
#include <functional>
#include <vector>

// The studio's views of a list of files. Everything here works from the records alone: no file is
// opened, nothing throws, the input is left as it was.
namespace kivo::FileInsights {

// The records with repeated paths removed: for each path only the first record stays, in the given
// order. Reads nothing from disk.
std::vector<FileRecord> unique(const std::vector<FileRecord>& records);
// The same records in place, for a caller that copies few of them: pointers into `records`.
std::vector<const FileRecord*> uniqueInPlace(const std::vector<FileRecord>& records);

// Whether `date` falls in `period` as seen at `now` in `zone`. Days are calendar days of the zone, so
// "yesterday" is 23 or 25 hours long across a daylight-saving change; the week reaches back seven
// calendar days from `now`, not from the start of today.
bool isInPeriod(Instant date, TimelinePeriod period, Instant now, const QTimeZone& zone = QTimeZone::systemTimeZone());
// isInPeriod for many dates seen at one `now`: the period's bounds are worked out once.
std::function<bool(Instant)> periodTest(TimelinePeriod period, Instant now,
                                        const QTimeZone& zone = QTimeZone::systemTimeZone());

// Each record's whole name folded the way the timeline's search compares it, by id. Folding is most
// of a search's cost, and a list keeps its names while the user types, so a view folds them once per
// list and hands them to every search.
using FoldedNames = QHash<QString, QString>;
FoldedNames foldedNames(const std::vector<FileRecord>& records);

// The unique records modified in `period`, at least `minimumBytes` long and, when `search` is not
// empty, whose whole name (extension included) contains it ignoring case and diacritics; newest first,
// equal dates in input order. A name missing from `folded` is folded on the spot.
std::vector<FileRecord> timeline(const std::vector<FileRecord>& records, TimelinePeriod period, const QString& search,
                                 std::uint64_t minimumBytes, Instant now,
                                 const QTimeZone& zone = QTimeZone::systemTimeZone(),
                                 const FoldedNames* folded = nullptr);

// Work sessions: per folder, runs of files whose consecutive modification times lie at most `gap`
// seconds apart. Each group holds its run oldest first and is titled with its first file's time as
// the views show a date (DateText::medium); the groups come newest run first.
std::vector<FileGroup> sessions(const std::vector<FileRecord>& records, double gap = 600);

// Version families: files of one folder whose names are the same words once trailing version markers
// ("v2", "final", "copy 3", "edit") are gone, whatever their extension. Only families of two or more;
// members newest first, families by title.
std::vector<FileGroup> versions(const std::vector<FileRecord>& records);

// The records in the order a person reads them: by path as the file manager lists names (Post2
// before Post10), except that the versions of one family (as versions() finds them) take the places
// their family holds in the order of what their markers mean: the original, v1, v2 …, edits and
// copies, then final, final2 …, so that a number given in this order never makes v2 read as newer
// than final. Repeated paths stay.
std::vector<FileRecord> readingOrder(std::vector<FileRecord> records);

// Every record (repeated paths too) not modified for at least `days` whole days before `now`, oldest
// first; nothing when `days` is below 1.
std::vector<FileRecord> forgotten(const std::vector<FileRecord>& records, std::int64_t days, Instant now);

} // namespace kivo::FileInsights
