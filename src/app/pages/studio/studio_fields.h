#pragma once

#include "app/pages/studio/studio_page_rules.h"
#include "app/pages/studio/studio_page_rules_document.h"
#include "core/base/file_path.h"
#include "core/models/file_record.h"
#include "core/models/project.h"
#include "core/operations/journal_entry.h"

#include <QObject>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace kivo {

// The studio page's one set of fields and the values the page derives from them, which its parts
// share: a part reads them, changes the fields through update and holds the page's reactions back
// through an Action while it changes several. Only the page derives; the values it derives live in
// the page and are read here as they stand.
class StudioFields : public QObject {
    Q_OBJECT

public:
    // What the page derives, as of its last change: each a value of the page, which outlives the
    // fields.
    struct Derived {
        const std::vector<FileRecord>& records;
        const std::vector<FileRecord>& filtered;
        const std::vector<FileRecord>& selection;
        const std::optional<FileRecord>& previewFile;
        const std::optional<FilePath>& folder;
        const std::optional<Project>& project;
        // The recent operations the timeline lists, the last one first.
        const std::vector<JournalEntry>& recentOperations;
        // The handoff check of the current inventory.
        const StudioPageRules::HandoffCheck& handoffCheck;
    };

    StudioFields(Derived derived, QObject* parent);

    const StudioPageRules::Fields& get() const { return fields_; }
    const StudioPageRules::Fields* operator->() const { return &fields_; }

    // Changes the fields; a real change is announced and then handed to the page, which derives again
    // and reacts.
    template <class Change>
    void update(Change change) {
        const StudioPageRules::Fields before = fields_;
        change(fields_);
        if (fields_ == before) return;
        Q_EMIT fieldsChanged();
        Q_EMIT updated();
    }
    // An action holds the page's reactions back while it runs; the last one to end lets them run.
    class Action {
    public:
        explicit Action(StudioFields& fields) : fields_(fields) { ++fields_.actionDepth_; }
        ~Action() {
            if (--fields_.actionDepth_ == 0) Q_EMIT fields_.released();
        }
        Action(const Action&) = delete;
        Action& operator=(const Action&) = delete;

    private:
        StudioFields& fields_;
    };
    bool held() const { return actionDepth_ > 0; }

    // The page follows a view model: without one it lists no files and the parts' actions do nothing.
    bool live() const { return live_; }
    void setLive(bool live) { live_ = live; }

    const std::vector<FileRecord>& records() const { return derived_.records; }
    const std::vector<FileRecord>& filtered() const { return derived_.filtered; }
    const std::vector<FileRecord>& selection() const { return derived_.selection; }
    const std::optional<FileRecord>& previewFile() const { return derived_.previewFile; }
    const std::optional<FilePath>& folder() const { return derived_.folder; }
    // The chosen project as the view model holds it.
    const std::optional<Project>& project() const { return derived_.project; }
    const std::vector<JournalEntry>& recentOperations() const { return derived_.recentOperations; }
    const StudioPageRules::HandoffCheck& handoffCheck() const { return derived_.handoffCheck; }

    FolderNamingRule currentRule() const { return StudioPageRules::currentRule(fields_); }
    // The folder the naming fields are for: the chosen subfolder, else the previewed file's folder.
    std::optional<FilePath> folderInQuestion() const;
    std::optional<QString> firstFilteredId() const;
    std::int64_t nextNumber(const FolderNamingRule& rule, const FilePath& folder) const;

    // A number from QML as a whole 64-bit number: kept inside the 64-bit range before the conversion,
    // which is undefined outside it, and `whenNaN` for NaN.
    static qint64 wholeNumber(double value, qint64 whenNaN);

Q_SIGNALS:
    // The page's announcements, which the parts' properties give as their own.
    void fieldsChanged();
    void derivedChanged();
    // What renaming by the naming fields shows.
    void namingChanged();
    // The studio document as the references, delivery and rules tools show it.
    void documentChanged();
    void recentOperationsChanged();

    // For the page: a real change of the fields, after it was announced; the last action ended.
    void updated();
    void released();

private:
    StudioPageRules::Fields fields_;
    Derived derived_;
    int actionDepth_ = 0;
    bool live_ = false;
};

} // namespace kivo
