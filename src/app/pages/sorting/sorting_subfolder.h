#pragma once

#include "app/pages/sorting/sorting_rules.h"

#include <QObject>
#include <QString>

#include <optional>

namespace kivo {

class SortingPage;

// The card's sub-folder line: the sub-folder the top file is staged into, and its editor. What is
// chosen here stays for the next cards, except a cross, which holds for its own file only.
class SortingSubfolder : public QObject {
    Q_OBJECT

    Q_PROPERTY(bool groupBySubjob READ groupBySubjob WRITE setGroupBySubjob NOTIFY groupBySubjobChanged)
    Q_PROPERTY(QString customSubfolder READ customSubfolder WRITE setCustomSubfolder NOTIFY customSubfolderChanged)
    Q_PROPERTY(bool isEditingSubfolder READ isEditingSubfolder NOTIFY isEditingSubfolderChanged)
    // Empty for none.
    Q_PROPERTY(
        QString clearedFingerprint READ clearedFingerprint WRITE setClearedFingerprint NOTIFY clearedFingerprintChanged)
    Q_PROPERTY(bool hasActiveSubfolder READ hasActiveSubfolder NOTIFY changed)
    Q_PROPERTY(QString activeSubfolder READ activeSubfolderText NOTIFY changed)

public:
    explicit SortingSubfolder(SortingPage& page);

    bool groupBySubjob() const { return choice_.groupBySubjob; }
    void setGroupBySubjob(bool on);
    const QString& customSubfolder() const { return choice_.customSubfolder; }
    void setCustomSubfolder(const QString& name);
    bool isEditingSubfolder() const { return isEditing_; }
    QString clearedFingerprint() const { return choice_.clearedFingerprint.value_or(QString()); }
    void setClearedFingerprint(const QString& fingerprint);
    bool hasActiveSubfolder() const;
    QString activeSubfolderText() const;
    const SortingRules::SubfolderChoice& choice() const { return choice_; }

    // The button shown while no sub-folder applies: the editor opens on the label found in the file's
    // name (else an example name) and grouping is on again for the file.
    Q_INVOKABLE void startSubfolder();
    // The pencil: the editor opens on the shown name.
    Q_INVOKABLE void renameSubfolder();
    // The cross: this file goes into no sub-folder.
    Q_INVOKABLE void dropSubfolder();
    // Return or the check mark.
    Q_INVOKABLE void closeSubfolderEditor() { setEditing(false); }

Q_SIGNALS:
    void groupBySubjobChanged();
    void customSubfolderChanged();
    void isEditingSubfolderChanged();
    void clearedFingerprintChanged();
    void changed();

private:
    void setEditing(bool on);

    SortingPage& page_;
    SortingRules::SubfolderChoice choice_;
    bool isEditing_ = false;
};

} // namespace kivo
