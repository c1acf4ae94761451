#include "ui/support/ui_setup.h"

#include "ui/support/icon_provider.h"
#include "ui/support/mascot_picture_shadow.h"
#include "ui/support/shadow_image.h"

#include "kivo_version.h"

#include <QCoreApplication>
#include <QLocale>
#include <QQmlEngine>

namespace kivo {

void installKivoUi(QQmlEngine& qml) {
    // The module is compiled into the program under qrc:/Kivo; Qt 6.4 does not look there by itself.
    qml.addImportPath(QStringLiteral("qrc:/"));
    // Dates and numbers in the views read the Vietnamese way, whatever the desktop's language.
    QLocale::setDefault(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
    // The About window and the popover name the version as Qt.application.version.
    QCoreApplication::setApplicationVersion(QStringLiteral(KIVO_VERSION));
    qml.addImageProvider(QStringLiteral("icon"), new IconProvider);
    qml.addImageProvider(QStringLiteral("shadow"), new ShadowProvider);
    qml.addImageProvider(QStringLiteral("mascotshadow"), new MascotPictureShadowProvider);
}

} // namespace kivo
