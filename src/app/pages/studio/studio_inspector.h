#pragma once

#include "app/pages/shared/followed.h"
#include "app/pages/studio/studio_document.h"
#include "app/pages/studio/studio_part.h"
#include "app/pages/studio/studio_rename_rules.h"
#include "app/pages/studio/studio_values.h"
#include "app/view_model/studio_rename_feature.h"
#include "app/view_model/trash_feature.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace kivo {

class StudioNaming;

// The preview pane: the previewed file, its buttons, the advanced and details modes, and the inline
// rename of the file by the naming fields (the name they give it, its plan: shown, its target name,
// its issues, ready to run). The inline rename is the naming part's; the buttons act through the
// studio document's viewer and the view model's Trash, as the page follows them.
class StudioInspector : public StudioPart {
    Q_OBJECT

    // The previewed file's id (its path), empty for none.
    Q_PROPERTY(QString previewID READ previewIDText WRITE setPreviewIDText NOTIFY fieldsChanged)
    // The list was walked past its last file: nothing is previewed until a file is opened again.
    Q_PROPERTY(bool reachedEnd READ reachedEnd WRITE setReachedEnd NOTIFY fieldsChanged)
    Q_PROPERTY(bool inlineExpanded READ inlineExpanded WRITE setInlineExpanded NOTIFY fieldsChanged)
    Q_PROPERTY(bool inspectorDetails READ inspectorDetails WRITE setInspectorDetails NOTIFY fieldsChanged)
    // The previewed file, or none.
    Q_PROPERTY(kivo::StudioFileValue previewFile READ previewFile NOTIFY derivedChanged)
    // The previewed file is one of the page's files (not one shown from a reference collection).
    Q_PROPERTY(bool previewInRecords READ previewInRecords NOTIFY namingChanged)
    Q_PROPERTY(QString previewFolderName READ previewFolderName NOTIFY namingChanged)
    // The name the naming fields give the previewed file, empty for none.
    Q_PROPERTY(QString expectedName READ expectedNameText NOTIFY namingChanged)
    Q_PROPERTY(bool hasInlinePlan READ hasInlinePlan NOTIFY namingChanged)
    Q_PROPERTY(QString inlineTarget READ inlineTarget NOTIFY namingChanged)
    Q_PROPERTY(QStringList inlineIssues READ inlineIssues NOTIFY namingChanged)
    Q_PROPERTY(bool inlineReady READ inlineReadyNow NOTIFY namingChanged)
    // Why the confirm button is off where the issues do not say it; empty otherwise.
    Q_PROPERTY(QString inlineBlockedReason READ inlineBlockedReason NOTIFY namingChanged)
    // What the dry run of the previewed file's plan would have done, while it is the plan shown.
    Q_PROPERTY(kivo::Notice inlineDryRunNotice READ inlineDryRunNotice NOTIFY namingChanged)

public:
    StudioInspector(StudioFields& fields, StudioNaming& naming, const StudioDocument& document,
                    const Followed<StudioRenameFeature>& renames, const Followed<TrashFeature>& trash);

    // The pane's buttons, for the previewed file.
    Q_INVOKABLE void reviewPreview();
    Q_INVOKABLE void submitPreview();
    Q_INVOKABLE void openPreview();
    Q_INVOKABLE void trashPreview();
    Q_INVOKABLE void undoLastTrash();
    // "Nâng cao" and "Chi tiết": each toggles its mode and leaves the other.
    Q_INVOKABLE void toggleAdvanced();
    Q_INVOKABLE void toggleDetails();
    Q_INVOKABLE static double imageAreaHeight(double offered, bool canUndoTrash) {
        return StudioRenameRules::imageAreaHeight(offered, canUndoTrash);
    }

    QString previewIDText() const;
    void setPreviewID(std::optional<QString> id);
    void setPreviewIDText(const QString& id);
    bool reachedEnd() const;
    void setReachedEnd(bool on);
    bool inlineExpanded() const;
    void setInlineExpanded(bool on);
    bool inspectorDetails() const;
    void setInspectorDetails(bool on);
    StudioFileValue previewFile() const { return StudioFileValue(fields_.previewFile()); }
    bool previewInRecords() const;
    QString previewFolderName() const;
    QString expectedNameText() const;
    bool hasInlinePlan() const;
    QString inlineTarget() const;
    QStringList inlineIssues() const;
    bool inlineReadyNow() const;
    QString inlineBlockedReason() const;
    Notice inlineDryRunNotice() const;

private:
    StudioNaming& naming_;
    const StudioDocument& document_;
    const Followed<StudioRenameFeature>& renames_;
    const Followed<TrashFeature>& trash_;
};

} // namespace kivo
