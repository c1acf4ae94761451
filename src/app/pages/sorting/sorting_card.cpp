/*
 * Turns the page's top Classification into plain values for QML and passes choices, skips and
 * drags on to the page. File details, counts and the suggestion are read from the page at each
 * call and never cached here. Only the category and the four switches are the card's own state,
 * and reset() brings part of it back when another file comes on top.
 */
#include "app/pages/sorting/sorting_card.h"

#include "app/pages/sorting/sorting_field.h"
#include "app/pages/sorting/sorting_page.h"
#include "core/base/json_codec.h"
#include "core/text/byte_count.h"

namespace kivo {

namespace {

// A value of the top card, or the empty value while the deck is empty.
template <class Read>
auto ofTop(const SortingPage& page, Read read) -> decltype(read(*page.top())) {
    const Classification* top = page.top();
    // The empty value is the reader's return type default-constructed, such as an empty QString or
    // an invalid QVariant. A new reader must therefore return a type that has a default
    // constructor.
    return top ? read(*top) : decltype(read(*top))();
}

} // namespace

// The page is both the QObject parent and the target of page_, which ties the card's lifetime to
// the page's.
SortingCard::SortingCard(SortingPage& page) : QObject(&page), page_(page) {}

bool SortingCard::hasCard() const {
    return !page_.remaining().empty();
}

QVariant SortingCard::topRecord() const {
    return ofTop(page_, [](const Classification& top) { return QVariant::fromValue(top.file); });
}

QString SortingCard::topName() const {
    return ofTop(page_, [](const Classification& top) { return top.file.filename(); });
}

QString SortingCard::topExtension() const {
    return ofTop(page_, [](const Classification& top) { return top.file.fileExtension(); });
}

QString SortingCard::topState() const {
    return ofTop(page_, [](const Classification& top) { return json::rawValue(top.state); });
}

QString SortingCard::topFingerprint() const {
    return ofTop(page_, [](const Classification& top) { return top.file.fingerprint(); });
}

QString SortingCard::topPath() const {
    return ofTop(page_, [](const Classification& top) { return top.file.id(); });
}

QString SortingCard::topSizeText() const {
    return ofTop(page_, [](const Classification& top) { return ByteCount::fileText(top.file.identity.size); });
}

int SortingCard::remainingCount() const {
    // The container's size is narrowed to int because the property is declared as int.
    return int(page_.remaining().size());
}

int SortingCard::skippedInGroup() const {
    return page_.derived().skippedInGroup;
}

int SortingCard::stagedCount() const {
    return page_.derived().staged;
}

bool SortingCard::hasSuggestion() const {
    return page_.suggested().has_value();
}

QString SortingCard::suggestedId() const {
    // Without a suggestion both the id and the name are empty, so hasSuggestion tells that case
    // apart from a project with an empty name.
    return page_.suggested() ? uuidText(page_.suggested()->id) : QString();
}

QString SortingCard::suggestedName() const {
    return page_.suggested() ? page_.suggested()->name : QString();
}

void SortingCard::setCategory(Category category) {
    assignField(*this, category_, category, &SortingCard::categoryChanged);
}

QString SortingCard::categoryName() const {
    return json::rawValue(category_);
}

void SortingCard::setCategoryName(const QString& name) {
    // This reads back the text that categoryName writes with json::rawValue, so the two
    // conversions have to stay each other's inverse.
    if (const auto category = json::fromRawValue<Category>(name)) {
        setCategory(*category);
    }
}

void SortingCard::setShowDetails(bool on) {
    assignField(*this, showDetails_, on, &SortingCard::showDetailsChanged);
}

void SortingCard::setShowRename(bool on) {
    assignField(*this, showRename_, on, &SortingCard::showRenameChanged);
}

void SortingCard::setSuggestSortName(bool on) {
    assignField(*this, suggestSortName_, on, &SortingCard::suggestSortNameChanged);
}

void SortingCard::setDragOverTargets(bool on) {
    // The property has no WRITE accessor, so QML can only read this switch and C++ code has to set
    // it.
    assignField(*this, dragOverTargets_, on, &SortingCard::dragOverTargetsChanged);
}

void SortingCard::reset() {
    // With an empty deck top is null, and the category returns to reference, its initial value.
    // suggestSortName_ and dragOverTargets_ are left alone, so they carry over from one card to
    // the next.
    const auto top = page_.top();
    setCategory(top ? top->category : Category::reference);
    setShowDetails(false);
    setShowRename(false);
}

void SortingCard::choose(const QString& projectID) {
    page_.choose(projectID);
}

void SortingCard::skip() {
    page_.skip();
}

void SortingCard::updateHover(QPointF point) {
    page_.updateHover(point);
}

void SortingCard::handleDragEnded(QPointF point, QSizeF translation, const QVariant& file) {
    // A variant that holds no FileRecord is passed on as nullopt, so the page still learns that
    // the drag ended, and where.
    page_.handleDragEnded(point, translation,
                          file.canConvert<FileRecord>() ? std::optional<FileRecord>(file.value<FileRecord>())
                                                        : std::nullopt);
}

} // namespace kivo

#include "moc_sorting_card.cpp"
