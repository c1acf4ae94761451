#pragma once

#include "render/job_folder_layout.h"

#include <QObject>
#include <QVariantMap>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// JobFolderLayout for views: a card as { width, height, angle, x, y }, each a fraction of the
// illustration (the angle in degrees).
class JobFolderLayoutQml : public QObject {
    Q_OBJECT
    QML_NAMED_ELEMENT(JobFolderLayout)
    QML_SINGLETON

public:
    using QObject::QObject;
    Q_INVOKABLE int cardCount(int files) const { return JobFolderLayout::cardCount(files); }
    Q_INVOKABLE QVariantMap card(int count, int index, bool hovered) const {
        const JobFolderLayout::Card card = JobFolderLayout::card(count, index, hovered);
        return {{QStringLiteral("width"), card.width},
                {QStringLiteral("height"), card.height},
                {QStringLiteral("angle"), card.angle},
                {QStringLiteral("x"), card.x},
                {QStringLiteral("y"), card.y}};
    }
};

} // namespace kivo
