#include "pictures.h"

#include <QFile>
#include <QHash>
#include <QPainter>
#include <QSvgRenderer>

namespace pictures {

namespace {

QString path(const QString& name)
{
    return QStringLiteral(":/assets/%1.svg").arg(name);
}

} // namespace

bool exists(const QString& name)
{
    return QFile::exists(path(name));
}

QPixmap get(const QString& name, QSize size, qreal devicePixelRatio)
{
    static QHash<QString, QPixmap> cache;
    const QString key = QStringLiteral("%1@%2x%3@%4").arg(name).arg(size.width()).arg(size.height()).arg(devicePixelRatio);
    const auto found = cache.constFind(key);
    if (found != cache.constEnd())
        return *found;

    QPixmap pixmap(size * devicePixelRatio);
    pixmap.setDevicePixelRatio(devicePixelRatio);
    pixmap.fill(Qt::transparent);
    QSvgRenderer renderer(path(name));
    if (renderer.isValid()) {
        QPainter painter(&pixmap);
        renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(size)));
    }
    cache.insert(key, pixmap);
    return pixmap;
}

QIcon icon(const QString& name, std::initializer_list<int> sides)
{
    // One parse for every size.
    QIcon icon;
    QSvgRenderer renderer(path(name));
    for (int side : sides) {
        QPixmap pixmap(side, side);
        pixmap.fill(Qt::transparent);
        if (renderer.isValid()) {
            QPainter painter(&pixmap);
            renderer.render(&painter, QRectF(0, 0, side, side));
        }
        icon.addPixmap(pixmap);
    }
    return icon;
}

} // namespace pictures
