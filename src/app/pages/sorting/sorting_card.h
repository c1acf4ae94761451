#pragma once

#include "app/pages/sorting/sorting_rules.h"
#include "core/models/file_record.h"

#include <QObject>
#include <QPointF>
#include <QSizeF>
#include <QString>
#include <QVariant>

namespace kivo {

class SortingPage;

// The top waiting file as the card the user throws, with what acts on it without a drag: its
// category, the rename editor's switches, "Để sau" and the suggested project. The card's values are
// announced only when its fingerprint, state or category changes.
class SortingCard : public QObject {
    Q_OBJECT

    Q_PROPERTY(bool hasCard READ hasCard NOTIFY topCardChanged)
    Q_PROPERTY(QVariant topRecord READ topRecord NOTIFY topCardChanged) // its FileRecord
    Q_PROPERTY(QString topName READ topName NOTIFY topCardChanged)
    Q_PROPERTY(QString topExtension READ topExtension NOTIFY topCardChanged)
    Q_PROPERTY(QString topState READ topState NOTIFY topCardChanged)
    Q_PROPERTY(QString topFingerprint READ topFingerprint NOTIFY topCardChanged)
    Q_PROPERTY(QString topPath READ topPath NOTIFY topCardChanged)
    Q_PROPERTY(QString topSizeText READ topSizeText NOTIFY topCardChanged)

    Q_PROPERTY(int remainingCount READ remainingCount NOTIFY changed)
    Q_PROPERTY(int skippedInGroup READ skippedInGroup NOTIFY changed)
    Q_PROPERTY(int stagedCount READ stagedCount NOTIFY changed)
    Q_PROPERTY(bool hasSuggestion READ hasSuggestion NOTIFY changed)
    Q_PROPERTY(QString suggestedId READ suggestedId NOTIFY changed)
    Q_PROPERTY(QString suggestedName READ suggestedName NOTIFY changed)

    // The category's raw value ("Reference" …); a text that names none changes nothing.
    Q_PROPERTY(QString category READ categoryName WRITE setCategoryName NOTIFY categoryChanged)
    Q_PROPERTY(bool showDetails READ showDetails WRITE setShowDetails NOTIFY showDetailsChanged)
    Q_PROPERTY(bool showRename READ showRename WRITE setShowRename NOTIFY showRenameChanged)
    Q_PROPERTY(bool suggestSortName READ suggestSortName WRITE setSuggestSortName NOTIFY suggestSortNameChanged)
    // The dragged card's pointer is over the shelf or the trash (SortingDrop::overTargets).
    Q_PROPERTY(bool dragOverTargets READ dragOverTargets NOTIFY dragOverTargetsChanged)

public:
    explicit SortingCard(SortingPage& page);

    bool hasCard() const;
    QVariant topRecord() const;
    QString topName() const;
    QString topExtension() const;
    QString topState() const;
    QString topFingerprint() const;
    QString topPath() const;
    QString topSizeText() const;
    int remainingCount() const;
    int skippedInGroup() const;
    int stagedCount() const;
    bool hasSuggestion() const;
    QString suggestedId() const;
    QString suggestedName() const;

    Category category() const { return category_; }
    void setCategory(Category category);
    QString categoryName() const;
    void setCategoryName(const QString& name);
    bool showDetails() const { return showDetails_; }
    void setShowDetails(bool on);
    bool showRename() const { return showRename_; }
    void setShowRename(bool on);
    bool suggestSortName() const { return suggestSortName_; }
    void setSuggestSortName(bool on);
    bool dragOverTargets() const { return dragOverTargets_; }
    void setDragOverTargets(bool on);

    // Another file on top: the category starts from its own, details and the rename editor close.
    void reset();

    // The card's rules, for the card's own inputs.
    Q_INVOKABLE double previewHeight(double viewportHeight, bool hasOperations) const {
        return SortingRules::previewHeight(viewportHeight, hasOperations);
    }
    Q_INVOKABLE QString swipeHint(double dragWidth, bool hasSuggestion) const {
        return SortingRules::swipeHint(dragWidth, hasSuggestion);
    }
    Q_INVOKABLE double cardTurn(double dragWidth, bool reduceMotion) const {
        return SortingRules::cardTurn(dragWidth, reduceMotion);
    }
    // The suggested project's button and the Right Arrow stage the card's move there; "Để sau" and
    // the Left Arrow postpone it.
    Q_INVOKABLE void choose(const QString& projectID);
    Q_INVOKABLE void skip();
    // The drag, reported in the page's coordinates (see SortingPage).
    Q_INVOKABLE void updateHover(QPointF point);
    Q_INVOKABLE void handleDragEnded(QPointF point, QSizeF translation, const QVariant& file);

Q_SIGNALS:
    void topCardChanged();
    void changed();
    void categoryChanged();
    void showDetailsChanged();
    void showRenameChanged();
    void suggestSortNameChanged();
    void dragOverTargetsChanged();

private:
    SortingPage& page_;
    Category category_ = Category::reference;
    bool showDetails_ = false;
    bool showRename_ = false;
    bool suggestSortName_ = true;
    bool dragOverTargets_ = false;
};

} // namespace kivo
