#include "ui/support/read_ahead.h"

#include "ui/support/kivo_fonts.h"

#include <QFontMetricsF>
#include <QImageReader>
#include <QThreadPool>

namespace kivo {

void readAheadForFirstWindow() {
    QThreadPool::globalInstance()->start([] {
        // The plugins first: they are loaded before the QML engine starts loading its own, which
        // would wait for the same loader lock.
        QImageReader::supportedImageFormats();
        // A text in each design lists its families' fallbacks for Latin script (Vietnamese is
        // written in it); the first text anywhere reads the installed fonts.
        for (const QFont& font : {plainFont(13), roundedFont(13)}) {
            QFontMetricsF(font).horizontalAdvance(QStringLiteral("Đ"));
        }
    });
}

} // namespace kivo
