#pragma once

#include "app/pages/shared/followed.h"
#include "app/pages/studio/studio_page.h"
#include "app/pages/studio/studio_tool_rules.h"
#include "app/view_model/keyed_list_model.h"

#include <QObject>
#include <optional>
#include <vector>

namespace kivo {

// The sub-job groups tool of the studio page: the page's files grouped by their post or sub-job label
// with the chosen project's name and aliases set aside, one row per label keyed by it (id and label,
// count, inOwnFolder, files as rows of id, name and fileExtension), and the grouping of one card.
// Worked out again whenever the page's files or the chosen project change, and only while `active`
// (the tool is on screen).
class StudioSubjobGroupsState : public QObject {
    Q_OBJECT

    Q_PROPERTY(kivo::StudioPage* page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    Q_PROPERTY(kivo::KeyedListModel* cards READ cards CONSTANT)

public:
    explicit StudioSubjobGroupsState(QObject* parent = nullptr);

    StudioPage* page() const { return page_; }
    void setPage(StudioPage* page);
    bool active() const { return active_; }
    void setActive(bool active);
    KeyedListModel* cards() const { return cards_; }

    // "Gom vào folder": every file of the label's card into a folder named exactly like the label,
    // made beside the card's first file; nothing for a label without a card.
    Q_INVOKABLE void group(const QString& label);
    // "Làm mới": the chosen project's inventory again.
    Q_INVOKABLE void reload();

Q_SIGNALS:
    void pageChanged();
    void activeChanged();

private:
    void follow();

    Followed<StudioPage> page_{this};
    bool active_ = true;
    // What the cards were made from, so that a change elsewhere on the page costs no new grouping.
    std::vector<FileRecord> seenRecords_;
    std::optional<Project> seenProject_;
    bool made_ = false;
    std::vector<StudioToolRules::SubjobCard> madeCards_;
    KeyedListModel* cards_;
};

} // namespace kivo
