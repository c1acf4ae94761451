#pragma once

#include <QString>
#include <QUrl>
#include <QVariantMap>

#include <optional>

class QQmlEngine;
class QWindow;

namespace kivo {

// Shows one of the interface's file dialogs (`source`, made with `properties`) over `parent` and
// waits, as a modal panel does, until the user has chosen or cancelled. Answers the local file the
// dialog's `chosenProperty` names after an accept; none after a cancel or for anything that is not a
// file of this machine.
std::optional<QUrl> runModalPanel(QQmlEngine& qml, QWindow* parent, const QUrl& source, QVariantMap properties,
                                  const char* chosenProperty);

} // namespace kivo
