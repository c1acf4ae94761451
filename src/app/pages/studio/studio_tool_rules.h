#pragma once

#include "core/models/file_record.h"
#include "core/studio/file_group.h"
#include "core/studio/studio_state.h"

#include <QString>
#include <cstdint>
#include <map>
#include <optional>
#include <vector>

// The rules behind three studio tools that look over a project's files: the duplicates, the sub-job
// groups and the forgotten files. Pure: everything comes in as arguments.
namespace kivo::StudioToolRules {

// The copy a duplicate card's "Xóa bản thừa" keeps, or none when the card offers no removal: the group
// needs a keeper, the keeper must be another file than the card's, and it must still be one of the
// group's files (searched in group order), since the keeper map outlives the searches that made it.
std::optional<FileRecord> keptCopy(const FileGroup& group, const std::map<QString, QString>& keepers,
                                   const QString& fileID);

// The explanation under the duplicates tool's title: what to do without a project; with one, what
// the search does and how many copies it has cost so far, so that the line never says nothing was
// removed once a copy went to the Trash.
QString duplicatesExplanation(bool projectChosen, int removed);

// The line under a duplicate group's title: the first copy's size followed by " mỗi bản"; empty for a
// group without files.
QString copySizeText(const FileGroup& group);

// The heights of the parts of a duplicate group's card. They follow the fonts and the width, not the
// files, so the view measures them once; `columns` is how many copies' cards a row holds.
struct DuplicateCardSizes {
    int columns = 1;
    double title = 0;
    double sizeLine = 0;
    // A copy's card, and what the room for its removal button adds to it.
    double copy = 0;
    double removal = 0;

    bool operator==(const DuplicateCardSizes&) const = default;
};

// The height of a duplicate group's card: 16 inside its top and bottom edges, its title, its size line
// when it has one, and its copies' cards in rows of `columns`, with 12 between those parts and 14
// between the rows. Once the group's keeper is one of its copies every copy's card keeps the room for
// a removal button, the kept one too, so that the cards of a row line up. Worked out without making
// the card: the list places hundreds of groups by it and makes only those in view.
double duplicateGroupHeight(int copies, bool sized, bool keeperChosen, const DuplicateCardSizes& sizes);

// One card of the sub-job groups tool: a label, its files in the order given, and whether every one of
// them already lies in a folder named exactly like the label.
struct SubjobCard {
    QString label;
    std::vector<FileRecord> files;
    bool inOwnFolder = false;

    bool operator==(const SubjobCard&) const = default;
};

// The cards of a grouping by label (SubjobGrouping::groupFiles), by label in the plain-text order
// (code points of the composed texts), not in the UTF-16 order of the map. A label carried by a
// single file still makes a card.
std::vector<SubjobCard> subjobCards(std::map<QString, std::vector<FileRecord>> groups);

// Whether the folder directly holding each file is named exactly `label`: letter case, accents and
// spaces count and nothing is normalised. False for no files.
bool inOwnFolder(const std::vector<FileRecord>& files, const QString& label);

// Where "Gom vào folder" makes the label's folder: beside the first file, also when the others lie
// elsewhere; none for no files.
std::optional<FilePath> groupingParent(const std::vector<FileRecord>& files);

// The studio document with only the number of days of the forgotten files changed.
StudioState withForgottenDays(StudioState studio, std::int64_t days);

} // namespace kivo::StudioToolRules
