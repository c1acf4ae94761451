#pragma once

#include "app/pages/shared/followed.h"
#include "app/pages/studio/studio_page.h"
#include "app/pages/studio/studio_values.h"

#include <QObject>
#include <cstdint>
#include <vector>

namespace kivo {

// The forgotten files tool of the studio page: the stored number of days, the page's filtered files
// that nobody has modified for that long (oldest first, for a file grid), and the stepper's change of
// the number. Worked out only while `active` (the tool is on screen).
class StudioForgottenState : public QObject {
    Q_OBJECT

    Q_PROPERTY(kivo::StudioPage* page READ page WRITE setPage NOTIFY pageChanged)
    Q_PROPERTY(bool active READ active WRITE setActive NOTIFY activeChanged)
    // A number to QML, which has no 64-bit integers; the studio document keeps it within 1...3650.
    Q_PROPERTY(double days READ days NOTIFY changed)
    Q_PROPERTY(kivo::FileRecordList records READ recordList NOTIFY changed)

public:
    // The stepper's range, which is also the range the studio document accepts.
    static constexpr std::int64_t smallestDays = 1;
    static constexpr std::int64_t largestDays = 3650;

    explicit StudioForgottenState(QObject* parent = nullptr);

    StudioPage* page() const { return page_; }
    void setPage(StudioPage* page);
    bool active() const { return active_; }
    void setActive(bool active);
    double days() const;
    const std::vector<FileRecord>& records() const { return records_; }
    FileRecordList recordList() const { return FileRecordList{records_}; }

    // A step of the stepper: the studio document as the view model holds it with only the number of
    // days changed (brought into the range), saved once. A save the view model drops leaves the
    // stored number shown.
    Q_INVOKABLE void setDays(double days);

Q_SIGNALS:
    void pageChanged();
    void activeChanged();
    void changed();

private:
    void watchViewModel();
    void follow();

    Followed<StudioPage> page_{this};
    Followed<KivoViewModel> watched_{this};
    bool active_ = true;
    std::vector<FileRecord> records_;
    double shownDays_ = -1;
};

} // namespace kivo
