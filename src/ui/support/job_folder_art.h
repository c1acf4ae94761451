#pragma once

#include <QByteArray>
#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// What a project's folder illustration needs painted rather than put together from Qt Quick items:
// the folder outline filled, pictures masked by it and shadows drawn from what casts them. It is one
// of three layers, so that the illustration can stand its preview cards between the back panel and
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
    Q_PROPERTY(QString layer READ layer WRITE setLayer NOTIFY layerChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    // The stored picture bytes; bytes that are no picture count as none.
    Q_PROPERTY(QByteArray artwork READ artwork WRITE setArtwork NOTIFY artworkChanged)
    Q_PROPERTY(bool showsTitle READ showsTitle WRITE setShowsTitle NOTIFY showsTitleChanged)
    Q_PROPERTY(bool hasPicture READ hasPicture NOTIFY artworkChanged)
    Q_PROPERTY(qreal bleed READ bleed CONSTANT)

public:
    explicit JobFolderArt(QQuickItem* parent = nullptr);

    QString layer() const { return layer_; }
    void setLayer(const QString& layer);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    QByteArray artwork() const { return artwork_; }
    void setArtwork(const QByteArray& artwork);
    bool showsTitle() const { return showsTitle_; }
    void setShowsTitle(bool shows);
    bool hasPicture() const { return !picture_.isNull(); }
    static constexpr qreal bleed() { return 8; }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void layerChanged();
    void colorChanged();
    void artworkChanged();
    void showsTitleChanged();

private:
    void paintBack(QPainter& painter, QSizeF view) const;
    void paintFront(QPainter& painter, QSizeF view) const;
    void paintFull(QPainter& painter, QSizeF view) const;

    QString layer_ = QStringLiteral("back");
    QColor color_;
    QByteArray artwork_;
    QImage picture_;
    bool showsTitle_ = false;
};

} // namespace kivo
