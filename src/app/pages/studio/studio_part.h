#pragma once

#include <QObject>

namespace kivo {

class StudioPage;

// What every part of the studio page shares: the page whose fields it shows and changes, and the
// page's announcements, which the part's properties give as their own.
class StudioPart : public QObject {
    Q_OBJECT

public:
    explicit StudioPart(StudioPage& page);

Q_SIGNALS:
    void fieldsChanged();
    void derivedChanged();
    void namingChanged();
    void documentChanged();

protected:
    StudioPage& page_;
};

} // namespace kivo
