#pragma once

#include <QColor>
#include <QImage>
#include <QQuickPaintedItem>
#include <QUrl>
#include <QtQml/qqmlregistration.h>

namespace kivo {

// A picture clipped to a rounded rectangle with smooth corners. Qt Quick clips only to rectangles
// without a shader, so thumbnails and previews that sit in rounded frames are painted here.
// The picture comes either from `image` (set from C++, e.g. a thumbnail) or from a local `source`.
// An `edgeColor` draws a hairline round the picture, so that a white page on a white card still
// shows where it ends.
class RoundedImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_NAMED_ELEMENT(KivoRoundedImage)
    Q_PROPERTY(QImage image READ image WRITE setImage NOTIFY imageChanged)
    Q_PROPERTY(QUrl source READ source WRITE setSource NOTIFY sourceChanged)
    Q_PROPERTY(qreal radius READ radius WRITE setRadius NOTIFY radiusChanged)
    Q_PROPERTY(bool cropToFill READ cropToFill WRITE setCropToFill NOTIFY cropToFillChanged)
    Q_PROPERTY(QColor edgeColor READ edgeColor WRITE setEdgeColor NOTIFY edgeColorChanged)
    Q_PROPERTY(bool ready READ ready NOTIFY imageChanged)

public:
    explicit RoundedImage(QQuickItem* parent = nullptr);

    QImage image() const { return image_; }
    void setImage(const QImage& image);
    QUrl source() const { return source_; }
    void setSource(const QUrl& source);
    qreal radius() const { return radius_; }
    void setRadius(qreal radius);
    bool cropToFill() const { return cropToFill_; }
    void setCropToFill(bool crop);
    QColor edgeColor() const { return edgeColor_; }
    void setEdgeColor(const QColor& color);
    bool ready() const { return !image_.isNull(); }

    void paint(QPainter* painter) override;

Q_SIGNALS:
    void imageChanged();
    void sourceChanged();
    void radiusChanged();
    void cropToFillChanged();
    void edgeColorChanged();

private:
    QImage image_;
    QUrl source_;
    qreal radius_ = 0;
    bool cropToFill_ = false;
    QColor edgeColor_ = Qt::transparent;
};

} // namespace kivo
