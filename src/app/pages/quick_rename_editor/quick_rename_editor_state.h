#pragma once

#include "app/pages/shared/followed.h"
#include "app/view_model/keyed_list_model.h"
#include "app/view_model/kivo_view_model.h"
#include "core/classification/text_recognizer.h"

#include <QFutureWatcher>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <memory>
#include <optional>

namespace kivo {

// One rename editor: a proposed structured name for one file, a hint read from its picture, and the
// rename itself through the view model. Made by the view that shows the editor and living as long as
// it, so every file starts from an empty name, no chosen project and no notice.
//
// A recognition still running when the editor goes is not cancelled (it runs to its end in the
// recogniser), but its lines are dropped: they arrive through a watcher this object owns.
class QuickRenameEditorState : public QObject {
    Q_OBJECT

    // The inputs, given once by the view.
    Q_PROPERTY(kivo::KivoViewModel* viewModel READ viewModel WRITE setViewModel NOTIFY viewModelChanged)
    // The FileRecord to rename.
    Q_PROPERTY(QVariant file READ fileValue WRITE setFileValue NOTIFY fileChanged)
    // The id of the project the file belongs to or is suggested for; empty for none.
    Q_PROPERTY(QString project READ projectText WRITE setProjectText NOTIFY projectChanged)
    // The category's raw value ("Working" …) the file is heading to; empty for none.
    Q_PROPERTY(QString sortingCategory READ sortingCategory WRITE setSortingCategory NOTIFY sortingCategoryChanged)
    Q_PROPERTY(bool compact READ compact WRITE setCompact NOTIFY compactChanged)

    // The editor's fields.
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QString selectedProject READ selectedProjectText NOTIFY selectedProjectChanged)
    Q_PROPERTY(kivo::Notice notice READ shownNotice NOTIFY noticeChanged)
    Q_PROPERTY(bool ocrBusy READ ocrBusy NOTIFY ocrBusyChanged)
    // What renaming to `name` would have done, after a dry run of it (DryRunReport), until the name
    // changes. Shown in both layouts: it answers the rename button.
    Q_PROPERTY(kivo::Notice dryRunNotice READ dryRunNotice NOTIFY dryRunNoticeChanged)

    // What the view shows, announced together whenever an input, a field or the view model changes.
    Q_PROPERTY(QString namingProject READ namingProjectText NOTIFY derivedChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY derivedChanged)
    Q_PROPERTY(bool supported READ supported NOTIFY derivedChanged)
    Q_PROPERTY(bool canSuggest READ canSuggest NOTIFY derivedChanged)
    Q_PROPERTY(bool canScan READ canScan NOTIFY derivedChanged)
    Q_PROPERTY(bool canApply READ canApply NOTIFY derivedChanged)
    Q_PROPERTY(QString suggestLabel READ suggestLabel NOTIFY derivedChanged)
    Q_PROPERTY(QString scanLabel READ scanLabel NOTIFY derivedChanged)
    Q_PROPERTY(QString scanSymbol READ scanSymbol NOTIFY derivedChanged)
    Q_PROPERTY(QString applyLabel READ applyLabel NOTIFY derivedChanged)
    // Why the suggest or the apply button is off, a line each, when the user can do something about
    // it: no job to name by, or a typed name that cannot be given. Empty otherwise (an unchanged name
    // or a busy view model speaks for itself).
    Q_PROPERTY(QString blockedReason READ blockedReason NOTIFY derivedChanged)
    // The chips: one row of id, name, folderColor (the stored value) and chosen per project of the
    // view model's recent projects that is not archived, in that order; brought up to date with the
    // rest of what the view shows.
    Q_PROPERTY(kivo::KeyedListModel* chips READ chips CONSTANT)

public:
    explicit QuickRenameEditorState(QObject* parent = nullptr);

    KivoViewModel* viewModel() const { return model_; }
    void setViewModel(KivoViewModel* model);
    QVariant fileValue() const;
    void setFileValue(const QVariant& value);
    void setFile(const FileRecord& file);
    QString projectText() const;
    void setProjectText(const QString& id);
    void setProject(const std::optional<Uuid>& id);
    QString sortingCategory() const;
    void setSortingCategory(const QString& rawValue);
    bool compact() const { return compact_; }
    void setCompact(bool on);
    // Reads pictures through this one instead of the view model's.
    void setRecognizer(std::shared_ptr<TextRecognizer> recognizer) { recognizer_ = std::move(recognizer); }

    const QString& name() const { return name_; }
    void setName(const QString& name);
    const std::optional<Uuid>& selectedProject() const { return selectedProject_; }
    QString selectedProjectText() const;
    const std::optional<QString>& notice() const { return notice_; }
    Notice shownNotice() const { return Notice(notice_); }
    bool ocrBusy() const { return ocrBusy_; }
    Notice dryRunNotice() const { return Notice(dryRunReport_); }

    // The chosen project while the view model knows it, else the given one (while the view model knows
    // that one).
    std::optional<Project> namingProject() const;
    QString namingProjectText() const;
    // The name differs from the current one, may be created, and keeps the extension as written.
    bool valid() const;
    bool supported() const;
    bool canSuggest() const;
    bool canScan() const;
    bool canApply() const;
    QString suggestLabel() const;
    QString scanLabel() const;
    QString scanSymbol() const;
    QString applyLabel() const;
    QString blockedReason() const;
    KeyedListModel* chips() { return &chips_; }
    QList<QVariantMap> chipRows() const;

    // The view is shown: the current name, then a proposal when a project is given.
    Q_INVOKABLE void appear();
    // A proposal for the name, from the saved rule of the target folder or the standardised name, and
    // a reading of the picture when the name still says little.
    Q_INVOKABLE void suggest();
    // Reads the text in the file's picture for a project and a sub-job label.
    Q_INVOKABLE void scanText();
    // Return in the name field: renames while the name is valid and the view model idle, even while a
    // reading runs.
    Q_INVOKABLE void submit();
    // The apply button.
    Q_INVOKABLE void apply();
    // A project chip.
    Q_INVOKABLE void chooseProject(const QString& id);

Q_SIGNALS:
    void viewModelChanged();
    void fileChanged();
    void projectChanged();
    void sortingCategoryChanged();
    void compactChanged();
    void nameChanged();
    void selectedProjectChanged();
    void noticeChanged();
    void ocrBusyChanged();
    void dryRunNoticeChanged();
    void derivedChanged();

private:
    void setNotice(const std::optional<QString>& notice);
    void setDryRunReport(const std::optional<QString>& report);
    void setOcrBusy(bool on);
    void setSelectedProject(const std::optional<Uuid>& id);
    void applyLines(const QStringList& lines);
    void rename();
    bool idle() const;
    QString currentName() const;

    Followed<KivoViewModel> model_{this};
    KeyedListModel chips_;
    std::optional<FileRecord> file_;
    std::optional<Uuid> project_;
    std::optional<Category> sortingCategory_;
    bool compact_ = false;
    bool appeared_ = false;

    QString name_;
    std::optional<Uuid> selectedProject_;
    std::optional<QString> notice_;
    bool ocrBusy_ = false;
    std::optional<QString> dryRunReport_;

    std::shared_ptr<TextRecognizer> recognizer_;
    // Delivers a reading's lines on this object's thread; gone with the object, and the lines with it.
    QFutureWatcher<QStringList> reading_;
};

} // namespace kivo
