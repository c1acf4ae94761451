#pragma once

#include "app/pages/shared/followed.h"
#include "app/pages/studio/studio_document.h"
#include "app/pages/studio/studio_page_rules_document.h"
#include "app/pages/studio/studio_part.h"
#include "app/view_model/handoff_feature.h"
#include "app/view_model/keyed_list_model.h"

#include <QString>

namespace kivo {

// The delivery tool: the chosen project's checklist, the handoff check and its confirmation, the
// handoffs made so far and the export folders granted. Each edit of the studio document hands one
// changed copy of it back to be saved; the handoffs are the view model's, as the page follows them.
class StudioHandoff : public StudioPart {
    Q_OBJECT

    Q_PROPERTY(QString checklistLabel READ checklistLabel WRITE setChecklistLabel NOTIFY fieldsChanged)
    Q_PROPERTY(bool checklistLabelReady READ checklistLabelReady NOTIFY fieldsChanged)
    // The chosen project's checklist as { id, label, checked }.
    Q_PROPERTY(kivo::KeyedListModel* checklistItems READ checklistItems CONSTANT)
    Q_PROPERTY(QString handoffSummary READ handoffSummary NOTIFY documentChanged)
    Q_PROPERTY(QString handoffMessage READ handoffMessage NOTIFY documentChanged)
    Q_PROPERTY(bool canReviewHandoff READ canReviewHandoff NOTIFY documentChanged)
    Q_PROPERTY(QString handoffBlockedReason READ handoffBlockedReason NOTIFY documentChanged)
    // The confirmation is open.
    Q_PROPERTY(bool approveHandoff READ approveHandoff WRITE setApproveHandoff NOTIFY fieldsChanged)
    // The handoff history newest first as { id, title, destination, error (translated, empty for
    // none) }, and the export grants as ViewRows::grant rows.
    Q_PROPERTY(kivo::KeyedListModel* handoffRows READ handoffRows CONSTANT)
    Q_PROPERTY(kivo::KeyedListModel* exportGrants READ exportGrants CONSTANT)

public:
    StudioHandoff(StudioFields& fields, const StudioDocument& document, const Followed<HandoffFeature>& handoff);

    Q_INVOKABLE void addChecklistItem();
    Q_INVOKABLE void setItemChecked(const QString& itemID, bool checked);
    Q_INVOKABLE void removeChecklistItem(const QString& itemID);
    Q_INVOKABLE void removeExportGrant(const QString& grantID);
    // "Duyệt và tạo ZIP…" opens the confirmation; its buttons close it, the first one asking for the
    // export folder and the archive.
    Q_INVOKABLE void reviewHandoff();
    Q_INVOKABLE void confirmHandoff();
    Q_INVOKABLE void cancelHandoff();

    const QString& checklistLabel() const;
    void setChecklistLabel(const QString& text);
    bool checklistLabelReady() const;
    KeyedListModel* checklistItems() { return &checklistItems_; }
    QString handoffSummary() const;
    QString handoffMessage() const;
    StudioPageRules::HandoffReview handoffReview() const;
    bool canReviewHandoff() const { return handoffReview().canReview; }
    QString handoffBlockedReason() const { return handoffReview().blockedReason; }
    bool approveHandoff() const;
    void setApproveHandoff(bool on);
    KeyedListModel* handoffRows() { return &handoffRows_; }
    KeyedListModel* exportGrants() { return &exportGrants_; }

private:
    void list();

    const StudioDocument& document_;
    const Followed<HandoffFeature>& handoff_;
    KeyedListModel checklistItems_;
    KeyedListModel handoffRows_;
    KeyedListModel exportGrants_;
};

} // namespace kivo
