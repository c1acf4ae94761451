#pragma once

#include "core/base/uuid.h"

#include <QImage>
#include <QString>

namespace kivo {

// One finished action for the feedback card. Every record gets its own id, so that publishing a record
// for the same file again starts a new card instead of continuing the old one.
struct KivoActionFeedback {
    enum class Kind { trash, rename, move, undo };

    Uuid id = newUuid();
    Kind kind = Kind::move;
    QString name;  // the line under the title: a file or project name, or a text of the caller
    int count = 1; // how many items the action touched; the card does not show it
    QImage image;  // the acted-on file's thumbnail when one was at hand; null otherwise
    bool isFolder = false;

    // The card's heading.
    QString title() const;
};

} // namespace kivo
