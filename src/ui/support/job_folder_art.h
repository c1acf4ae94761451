#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QVariant>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// What a project's folder illustration needs painted rather than put together from Qt Quick items:
// the folder outline filled, pictures masked by it and shadows drawn from what casts them. It is one
// of three parts (`part`), so that the illustration can stand its preview cards between the back panel and
// the front pocket:
//   "back"   the back panel, in the colour at 65 %;
//   "front"  the front pocket with its shadow in the colour, the picture filling it, and under a
//            title the darkening towards the bottom that keeps white text readable;
//   "full"   the picture alone, fitted, with its shadow.
// The item reaches `bleed` past the illustration on every side, so that shadows are not cut off;
// all measures are fractions of the illustration inside that margin.
class JobFolderArt : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString part READ part WRITE setPart NOTIFY partChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // The stored picture bytes, as the project rows carry them; bytes that are no picture, and
    // anything that is not bytes, count as none. Typed loosely: QML hands bytes on in a `var`, and a
    // typed property would take them through a text conversion that mangles them.
    Q_PROPERTY(QVariant artwork READ artworkVariant WRITE setArtworkVariant NOTIFY artworkChanged)
    Q_PROPERTY(bool showsTitle READ showsTitle WRITE setShowsTitle NOTIFY showsTitleChanged)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY artworkChanged)
    Q_PROPERTY(qreal bleed READ bleed CONSTANT)

public:
    explicit JobFolderArt(QQuickItem* parent = nullptr);

    QString part() const { return part_; }
    void setPart(const QString& part);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    const QByteArray& artwork() const { return artwork_; }
    void setArtwork(const QByteArray& artwork);
    QVariant artworkVariant() const { return artwork_; }
    void setArtworkVariant(const QVariant& artwork);
    bool showsTitle() const { return showsTitle_; }
    void setShowsTitle(bool shows);
    bool hasPicture() const { return !picture_.isNull(); }
    static constexpr qreal bleed() { return 8; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void partChanged();
    void colorChanged();
    void artworkChanged();
    void showsTitleChanged();

private:
    void paintBack(QPainter& painter, QSizeF view) const;
    void paintFront(QPainter& painter, QSizeF view) const;
    void paintFull(QPainter& painter, QSizeF view) const;

    QString part_ = QStringLiteral("back");
    QColor color_;
    QByteArray artwork_;
    QImage picture_;
    bool showsTitle_ = false;
};

} // namespace kivo
