// kivo-app-icon SVG FOLDER SIZE...: draws the application's icon from its picture at each size into
// FOLDER/<size>x<size>/apps/kivo.png, the layout of the desktop's hicolor icon theme, for the
// application menus and launchers that want a bitmap.
#include <QDir>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QString>
#include <QSvgRenderer>

#include <cstdio>

int main(int argc, char** argv) {
    QGuiApplication application(argc, argv);
    if (argc < 4) {
        std::fputs("usage: kivo-app-icon SVG FOLDER SIZE...\n", stderr);
        return 2;
    }
    QSvgRenderer picture(QString::fromLocal8Bit(argv[1]));
    if (!picture.isValid()) {
        std::fprintf(stderr, "kivo-app-icon: cannot read %s\n", argv[1]);
        return 1;
    }
    for (int i = 3; i < argc; ++i) {
        const int size = QString::fromLatin1(argv[i]).toInt();
        const QString folder = QStringLiteral("%1/%2x%2/apps").arg(QString::fromLocal8Bit(argv[2])).arg(size);
        QImage icon(size, size, QImage::Format_ARGB32_Premultiplied);
        icon.fill(Qt::transparent);
        QPainter painter(&icon);
        painter.setRenderHint(QPainter::Antialiasing);
        picture.render(&painter);
        painter.end();
        if (size <= 0 || !QDir().mkpath(folder) || !icon.save(folder + QStringLiteral("/kivo.png"))) {
            std::fprintf(stderr, "kivo-app-icon: cannot write the %s-pixel icon\n", argv[i]);
            return 1;
        }
    }
    return 0;
}
