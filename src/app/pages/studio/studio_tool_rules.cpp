/*
 * Works out what the studio's duplicates and sub-job tools show, and sets forgottenDays in a copy
 * of the studio state. For duplicates it finds the kept copy, words the texts and computes a
 * card's height. For sub-jobs, subjobCards turns a map of labels into sorted cards, asking
 * inOwnFolder about each, and groupingParent names the folder in which a card's files can be
 * gathered.
 */
#include "app/pages/studio/studio_tool_rules.h"

#include "core/base/unicode_text.h"
#include "core/text/byte_count.h"

#include <algorithm>

namespace kivo::StudioToolRules {

namespace {

// Begins with a space because it is appended directly to the size text.
const QString perCopy = QStringLiteral(" mỗi bản");

} // namespace

std::optional<FileRecord> keptCopy(const FileGroup& group, const std::map<QString, QString>& keepers,
                                   const QString& fileID) {
    const auto entry = keepers.find(group.id);
    // keepers maps a group's id to the id of its kept file. The kept file itself gets none, as
    // does a group without a choice or one that no longer holds the chosen file.
    if (entry == keepers.end() || entry->second == fileID) return std::nullopt;
    const auto kept =
        std::ranges::find_if(group.files, [&](const FileRecord& file) { return file.id() == entry->second; });
    if (kept == group.files.end()) return std::nullopt;
    return *kept;
}

QString duplicatesExplanation(bool projectChosen, int removed) {
    if (!projectChosen) {
        return QStringLiteral("Chọn job để tìm các bản giống hệt nhau.");
    }
    const QString search = QStringLiteral("So sánh nội dung trong thư mục đang chọn. ");
    return removed > 0 ? search + QStringLiteral("Đã đưa %1 bản thừa vào Thùng rác.").arg(removed)
                       : search + QStringLiteral("Chưa xóa tệp nào.");
}

QString copySizeText(const FileGroup& group) {
    if (group.files.empty()) return {};
    return ByteCount::fileText(group.files.front().identity.size) + perCopy;
}

double duplicateGroupHeight(int copies, bool sized, bool keeperChosen, const DuplicateCardSizes& sizes) {
    constexpr double inset = 16;
    constexpr double partSpacing = 12;
    constexpr double rowSpacing = 14;
    double height = 2 * inset + sizes.title;
    if (sized) height += partSpacing + sizes.sizeLine;
    const int columns = std::max(1, sizes.columns);
    // Rounds up to whole rows: 5 copies in 2 columns give (5 + 2 - 1) / 2 = 3. Taking at least one
    // column avoids a division by zero.
    const int rows = (std::max(0, copies) + columns - 1) / columns;
    if (rows > 0) {
        const double copy = sizes.copy + (keeperChosen ? sizes.removal : 0);
        // Spacing lies only between rows, so 3 rows of 100 add 12 + 300 + 28 = 340. Without the
        // rows > 0 test, no copies would add a negative gap.
        height += partSpacing + rows * copy + (rows - 1) * rowSpacing;
    }
    return height;
}

std::vector<SubjobCard> subjobCards(std::map<QString, std::vector<FileRecord>> groups) {
    std::vector<SubjobCard> cards;
    cards.reserve(groups.size());
    for (auto& [label, files] : groups) {
        // Has to be asked before the next line moves the files away.
        const bool own = inOwnFolder(files, label);
        cards.push_back(SubjobCard{label, std::move(files), own});
    }
    UnicodeText::stableSortByPlainText(cards, [](const SubjobCard& card) { return card.label; });
    return cards;
}

bool inOwnFolder(const std::vector<FileRecord>& files, const QString& label) {
    // all_of is true for an empty list, which would otherwise count as being in its own folder.
    if (files.empty()) return false;
    return std::ranges::all_of(files, [&](const FileRecord& file) { return file.url.parent().name() == label; });
}

std::optional<FilePath> groupingParent(const std::vector<FileRecord>& files) {
    if (files.empty()) return std::nullopt;
    return files.front().url.parent();
}

StudioState withForgottenDays(StudioState studio, std::int64_t days) {
    studio.forgottenDays = days;
    return studio;
}

} // namespace kivo::StudioToolRules
