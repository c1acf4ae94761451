#pragma once

#include <QQuickItem>
#include <QString>

namespace kivo::bench {

// The item called `name` among the visual descendants of `item`, `item` itself first: the pages of a
// window's stack are its visual children only.
inline QQuickItem* findNamed(QQuickItem* item, const QString& name) {
    if (item->objectName() == name) {
        return item;
    }
    for (QQuickItem* child : item->childItems()) {
        if (QQuickItem* found = findNamed(child, name)) {
            return found;
        }
    }
    return nullptr;
}

} // namespace kivo::bench
