/*
 * Keeps the whole list with its computed tops and heights, and publishes only the slice inside the
 * band last shown. Both place and show end in follow, which works from the remembered list and
 * band, so either may be called first.
 */
#include "app/view_model/placed_rows.h"

namespace kivo {

PlacedRows::PlacedRows(const QByteArrayList& roles, double spacing, QObject* parent)
    : QObject(parent), spacing_(spacing), shown_(new KeyedListModel(roles + QByteArrayList{"offset", "extent"}, this)) {
}

void PlacedRows::place(QList<QVariantMap> rows, std::vector<double> heights) {
    // Missing heights become 0 and surplus ones are dropped, so one index is valid in both rows
    // and heights.
    heights.resize(size_t(rows.size()), 0);
    all_ = std::move(rows);
    heights_ = std::move(heights);
    tops_ = StackRules::tops(heights_, spacing_);
    const double height = StackRules::extent(heights_, spacing_);
    // Forced, because new rows or heights can fall on the same span as the old ones.
    follow(true);
    if (height != height_) {
        height_ = height;
        Q_EMIT heightChanged();
    }
}

void PlacedRows::show(double top, double bottom) {
    if (top == shownTop_ && bottom == shownBottom_) return;
    shownTop_ = top;
    shownBottom_ = bottom;
    follow(false);
}

void PlacedRows::follow(bool placed) {
    const StackRules::Span span = StackRules::reaching(tops_, heights_, shownTop_, shownBottom_);
    if (!placed && span == span_) return;
    span_ = span;
    QList<QVariantMap> shown;
    shown.reserve(span.end - span.first);
    for (int at = span.first; at < span.end; ++at) {
        QVariantMap row = all_.at(at);
        row.insert(QStringLiteral("offset"), tops_[size_t(at)]);
        row.insert(QStringLiteral("extent"), heights_[size_t(at)]);
        shown.append(std::move(row));
    }
    shown_->update(shown);
}

} // namespace kivo

#include "moc_placed_rows.cpp"
