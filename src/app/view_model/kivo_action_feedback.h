#pragma once

#include "core/base/uuid.h"

#include <QImage>
#include <QObject>
#include <QString>

#include <optional>

namespace kivo {

// One finished action for the feedback card. Every record gets its own id, so that publishing a record
// for the same file again starts a new card instead of continuing the old one.
struct KivoActionFeedback {
    Q_GADGET
    // What the card reads, as views see it: the id as text and the kind by its name.
    Q_PROPERTY(QString id READ idText)
    Q_PROPERTY(QString kind READ kindName)
    Q_PROPERTY(QString name MEMBER name)
    Q_PROPERTY(QImage image MEMBER image)
    Q_PROPERTY(bool isFolder MEMBER isFolder)

public:
    enum class Kind { trash, rename, move, undo };

    Uuid id = newUuid();
    Kind kind = Kind::move;
    QString name;  // the line under the title: a file or project name, or a text of the caller
    int count = 1; // how many items the action touched; the card does not show it
    QImage image;  // the acted-on file's thumbnail when one was at hand; null otherwise
    bool isFolder = false;

    // The card's heading.
    QString title() const;
    QString idText() const { return uuidText(id); }
    // "trash", "rename", "move" or "undo".
    QString kindName() const;
};

// The kind named by kindName; none for any other text.
std::optional<KivoActionFeedback::Kind> actionFeedbackKind(const QString& name);

} // namespace kivo
