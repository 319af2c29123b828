// The pictures the windows show come from rasters made at build time; they
// must be what the SVG sources draw, at every size and density the game asks.
#include <support/strings.h>
#include <shell/pictures.h>
#include <world/words.h>

#include <QDirIterator>
#include <QPainter>
#include <QSvgRenderer>

#include <QtTest>

#include <tests/support/imagediff.h>

namespace {

QImage fromSource(const QString& name, QSize pixels)
{
    QImage image(pixels, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QSvgRenderer renderer(QStringLiteral(":/assets/%1.svg").arg(name));
    QPainter painter(&image);
    renderer.render(&painter, QRectF(QPointF(0, 0), QSizeF(pixels)));
    return image;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    void everyPictureIsItsSourceAtOrdinaryAndDoubleDensity()
    {
        int checked = 0;
        QDirIterator it(QStringLiteral(":/assets"), {QStringLiteral("*.svg")});
        while (it.hasNext()) {
            const QString name = QFileInfo(it.next()).completeBaseName();
            const QSize size = QSvgRenderer(it.filePath()).defaultSize();
            for (qreal ratio : {1.0, 2.0}) {
                const QImage picture = pictures::get(name, size, ratio);
                QCOMPARE(picture.devicePixelRatio(), ratio);
                QCOMPARE(picture.size(), size * ratio);
                QVERIFY2(largestDifference(picture, fromSource(name, size * ratio)) == 0, qPrintable(name));
            }
            ++checked;
        }
        QVERIFY(checked > 60);
    }

    // A place picture fills the picture's frame exactly: its source is drawn
    // at that size, and so it is built in.
    void everyPlacePictureIsTheFramesSize()
    {
        const QSize frame(world::picture::width, world::picture::height);
        for (std::string_view picture : world::picture::all) {
            const QString name = qstr(picture);
            QCOMPARE(QSvgRenderer(QStringLiteral(":/assets/%1.svg").arg(name)).defaultSize(), frame);
            QCOMPARE(pictures::get(name, frame, 1.0).size(), frame);
        }
    }

    void otherDensitiesAreDrawnToTheirOwnPixels_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QSize>("size");
        QTest::addColumn<qreal>("ratio");
        QTest::newRow("menu picture at 1.5") << "menuTitle" << QSize(309, 271) << 1.5;
        QTest::newRow("button at 1.25") << "btn_new_normal" << QSize(73, 33) << 1.25;
        QTest::newRow("place at 3") << "imgKamera" << QSize(256, 164) << 3.0;
        QTest::newRow("a size of its own") << "imgGem1" << QSize(20, 20) << 1.0;
    }

    void otherDensitiesAreDrawnToTheirOwnPixels()
    {
        QFETCH(QString, name);
        QFETCH(QSize, size);
        QFETCH(qreal, ratio);
        const QImage picture = pictures::get(name, size, ratio);
        const QSize pixels = (QSizeF(size) * ratio).toSize();
        QCOMPARE(picture.size(), pixels);
        // Close to the source drawn at those pixels: a scaled raster would
        // do, a blank or shifted picture would not.
        const QImage expected = fromSource(name, pixels);
        const QImage actual = picture.convertToFormat(QImage::Format_ARGB32_Premultiplied);
        qint64 total = 0;
        for (int y = 0; y < pixels.height(); ++y)
            for (int x = 0; x < pixels.width(); ++x)
                total += std::abs(qGray(actual.pixel(x, y)) - qGray(expected.pixel(x, y)))
                       + std::abs(qAlpha(actual.pixel(x, y)) - qAlpha(expected.pixel(x, y)));
        QVERIFY2(total < qint64(pixels.width()) * pixels.height() * 8, qPrintable(QString::number(total)));
    }

    void anUnknownPictureIsTransparent()
    {
        const QImage image = pictures::get(QStringLiteral("noSuchPicture"), QSize(40, 40), 2.0);
        QCOMPARE(image.size(), QSize(80, 80));
        QCOMPARE(qAlpha(image.pixel(40, 40)), 0);
    }

    // The window icon at every side it is made in.
    void theIconIsItsSourceAtEachSide()
    {
        const std::initializer_list<int> sides = {GRAX_WINDOW_ICON_SIDES};
        const QIcon icon = pictures::icon(QStringLiteral("icon"), sides);
        QCOMPARE(icon.availableSizes().size(), qsizetype(sides.size()));
        for (int side : sides) {
            QVERIFY(icon.availableSizes().contains(QSize(side, side)));
            QCOMPARE(largestDifference(icon.pixmap(side, side).toImage(), fromSource(QStringLiteral("icon"), {side, side})), 0);
        }
    }
};

QTEST_MAIN(TestPictures)
#include "tst_pictures.moc"
