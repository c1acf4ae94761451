#include "ui/support/ui_setup.h"

#include "ui/support/icon_provider.h"
#include "ui/support/mascot_picture_shadow.h"
#include "ui/support/shadow_image.h"

#include <QLocale>
#include <QQmlEngine>

namespace kivo {

void installKivoUi(QQmlEngine& engine) {
    // The module is compiled into the program under qrc:/Kivo; Qt 6.4 does not look there by itself.
    engine.addImportPath(QStringLiteral("qrc:/"));
    // Dates and numbers in the views read the Vietnamese way, whatever the desktop's language.
    QLocale::setDefault(QLocale(QLocale::Vietnamese, QLocale::Vietnam));
    engine.addImageProvider(QStringLiteral("icon"), new IconProvider);
    engine.addImageProvider(QStringLiteral("shadow"), new ShadowProvider);
    engine.addImageProvider(QStringLiteral("mascotshadow"), new MascotPictureShadowProvider);
}

} // namespace kivo
