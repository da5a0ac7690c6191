#pragma once

#include <QColor>
#include <QQuickPaintedItem>
#include <QtQml/qqmlregistration.h>

namespace zefo {

// Draws one icon of the client's set by name: the SVG under :/zefo/icons/<name>.svg with its
// `currentColor` replaced by `color` and its stroke width by `strokeWidth`. QML wraps it in
// Icon.qml, which adds the accessible label.
class IconImage : public QQuickPaintedItem {
    Q_OBJECT
    QML_ELEMENT
    Q_PROPERTY(QString name READ name WRITE setName NOTIFY nameChanged)
    Q_PROPERTY(QColor color READ color WRITE setColor NOTIFY colorChanged)
    Q_PROPERTY(qreal strokeWidth READ strokeWidth WRITE setStrokeWidth NOTIFY strokeWidthChanged)
    Q_PROPERTY(bool valid READ valid NOTIFY nameChanged)
public:
    explicit IconImage(QQuickItem* parent = nullptr);

    QString name() const { return name_; }
    void setName(const QString& name);
    QColor color() const { return color_; }
    void setColor(const QColor& color);
    qreal strokeWidth() const { return strokeWidth_; }
    void setStrokeWidth(qreal width);
    bool valid() const;

    void paint(QPainter* painter) override;

    // The SVG text of an icon with colour and stroke width applied; empty for unknown names.
    static QByteArray iconSource(const QString& name, const QColor& color, qreal strokeWidth);

Q_SIGNALS:
    void nameChanged();
    void colorChanged();
    void strokeWidthChanged();

private:
    QString name_;
    QColor color_{QStringLiteral("#f2f2f2")};
    qreal strokeWidth_ = 1.5;
};

} // namespace zefo
