#pragma once

#include "app/pages/studio/studio_fields.h"

#include <QObject>

namespace kivo {

// What every part of the studio page shares: the page's fields, which it shows and changes, and their
// announcements, which the part's properties give as their own.
class StudioPart : public QObject {
    Q_OBJECT

public:
    explicit StudioPart(StudioFields& fields);

Q_SIGNALS:
    void fieldsChanged();
    void derivedChanged();
    void namingChanged();
    void documentChanged();

protected:
    StudioFields& fields_;
};

} // namespace kivo
