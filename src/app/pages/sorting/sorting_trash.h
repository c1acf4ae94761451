#pragma once

#include "app/pages/shared/followed.h"
#include "app/view_model/trash_feature.h"
#include "core/models/file_record.h"
#include "core/studio/sorting_queue.h"

#include <QObject>
#include <QString>

#include <functional>
#include <vector>

namespace kivo {

// The trash target above the shelf: a card thrown or clicked there goes to the Trash at once, and the
// way back sits right under it.
class SortingTrash : public QObject {
    Q_OBJECT

    // There is a card to send.
    Q_PROPERTY(bool available READ available NOTIFY availableChanged)
    Q_PROPERTY(bool hovered READ hovered NOTIFY hoveredChanged)
    // The target's label and help (SortingDrop::trashLabel).
    Q_PROPERTY(QString label READ label NOTIFY labelChanged)
    Q_PROPERTY(QString help READ help CONSTANT)
    // The last file sent can come back.
    Q_PROPERTY(bool canUndo READ canUndo NOTIFY canUndoChanged)

public:
    // `remaining` is the page's deck, whose top card goes; `busy` tells whether an action runs, while
    // which nothing is sent; `dryRun` whether moves are only simulated, which the label says;
    // `trash` is the view model's Trash, which the page follows.
    SortingTrash(const SortingQueue::Queued& remaining, std::function<bool()> busy, std::function<bool()> dryRun,
                 const Followed<TrashFeature>& trash, QObject* parent);

    bool available() const;
    bool hovered() const { return hovered_; }
    void setHovered(bool on);
    QString label() const;
    QString help() const;
    bool canUndo() const;

    // The target's click: the top card's file goes to the Trash.
    Q_INVOKABLE void trashTop();
    Q_INVOKABLE void undoLastTrash();

Q_SIGNALS:
    void availableChanged();
    void hoveredChanged();
    void labelChanged();
    void canUndoChanged();

private:
    const SortingQueue::Queued& remaining_;
    std::function<bool()> busy_;
    std::function<bool()> dryRun_;
    const Followed<TrashFeature>& trash_;
    bool hovered_ = false;
};

} // namespace kivo
