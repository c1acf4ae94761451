#pragma once

#include "app/pages/shared/followed.h"
#include "app/pages/studio/studio_part.h"
#include "app/pages/studio/studio_rename_rules.h"
#include "app/view_model/studio_rename_feature.h"
#include "core/models/file_record.h"

#include <QString>

#include <optional>

namespace kivo {

// Renaming by the naming fields: the job, purpose and detail of the folder's naming rule with its
// numbering, as the inline rename, the numbering controls and the batch rename tool edit and use them.
// The renames go through the view model's studio rename as the page follows it.
class StudioNaming : public StudioPart {
    Q_OBJECT

    // The fields as stored.
    Q_PROPERTY(QString renameJob READ renameJob WRITE setRenameJob NOTIFY fieldsChanged)
    Q_PROPERTY(QString renamePurpose READ renamePurpose WRITE setRenamePurpose NOTIFY fieldsChanged)
    Q_PROPERTY(QString renameDetail READ renameDetail WRITE setRenameDetail NOTIFY fieldsChanged)
    Q_PROPERTY(qint64 start READ start WRITE setStart NOTIFY fieldsChanged)
    // `start` as a number for QML, which has no 64-bit integers; exact far beyond any running number.
    Q_PROPERTY(double startNumber READ startNumber WRITE setStartNumber NOTIFY fieldsChanged)
    Q_PROPERTY(bool autoNumber READ autoNumber WRITE setAutoNumber NOTIFY fieldsChanged)
    // The parts as the text fields show them (trimmed).
    Q_PROPERTY(QString draftJob READ draftJob NOTIFY namingChanged)
    Q_PROPERTY(QString draftPurpose READ draftPurpose NOTIFY namingChanged)
    Q_PROPERTY(QString draftDetail READ draftDetail NOTIFY namingChanged)
    // The batch rename tool's name and buttons.
    Q_PROPERTY(QString batchPreview READ batchPreviewText NOTIFY namingChanged)
    Q_PROPERTY(bool batchCanRemember READ batchCanRemember NOTIFY namingChanged)
    Q_PROPERTY(bool batchCanReview READ batchCanReview NOTIFY namingChanged)
    Q_PROPERTY(QString batchReviewBlockedReason READ batchReviewBlockedReason NOTIFY namingChanged)

public:
    StudioNaming(StudioFields& fields, const Followed<StudioRenameFeature>& renames);

    // A part typed into a field: it is stored as typed, the other two trimmed, and `start` goes to the
    // next free number of the new name in the folder in question.
    void draftField(StudioRenameRules::RulePart part, const QString& text);
    Q_INVOKABLE void draftField(const QString& part, const QString& text);
    // The inline plan of the file under the current rule (nothing without a project); Return and the
    // confirm button run it when ready, else review again; the file after it in the list.
    void reviewSingle(const FileRecord& file);
    void submitInline(const FileRecord& file);
    std::optional<QString> nextID(const FileRecord& file) const;
    std::optional<QString> expectedName(const FileRecord& file) const;
    bool inlineReady(const FileRecord& file) const;
    // Why the inline plan is not ready where nothing else says it (StudioRenameRules::notReadyReason).
    QString inlineNotReadyReason(const FileRecord& file) const;
    // The batch rename tool: remember the rule for the chosen folder; the selection's plan for review.
    Q_INVOKABLE void rememberFolderRule();
    Q_INVOKABLE void reviewBatch();
    StudioRenameRules::BatchRename batchRename() const;

    const QString& renameJob() const;
    void setRenameJob(const QString& text);
    const QString& renamePurpose() const;
    void setRenamePurpose(const QString& text);
    const QString& renameDetail() const;
    void setRenameDetail(const QString& text);
    qint64 start() const;
    void setStart(qint64 number);
    double startNumber() const { return double(start()); }
    void setStartNumber(double number);
    bool autoNumber() const;
    void setAutoNumber(bool on);
    QString draftJob() const;
    QString draftPurpose() const;
    QString draftDetail() const;
    QString batchPreviewText() const { return batchRename().preview.value_or(QString()); }
    bool batchCanRemember() const { return batchRename().canRemember; }
    bool batchCanReview() const { return batchRename().canReview; }
    QString batchReviewBlockedReason() const { return batchRename().reviewBlockedReason; }

private:
    const Followed<StudioRenameFeature>& renames_;
};

} // namespace kivo
