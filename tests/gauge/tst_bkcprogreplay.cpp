// repaintSurface() replays the pixels each part of a gauge covered once a
// gauge of the same look has been drawn twice; it must give exactly the picture
// drawSurface() draws part by part, for every look and value, when values
// grow past what was captured, when looks take turns in the cache, and when
// it has to fall back to drawing.
#include <gauge/bkcprogmodel.h>
#include <gauge/bkcprogpainter.h>
#include <tests/support/gaugelook.h>

#include <QGuiApplication>
#include <QPalette>
#include <QtTest>

namespace {

QImage surface(QSize size, qreal ratio, QImage::Format format = QImage::Format_RGB32)
{
    QImage image((QSizeF(size) * ratio).toSize(), format);
    image.setDevicePixelRatio(ratio);
    image.fill(Qt::magenta); // anything left unpainted stands out
    return image;
}

// First differing pixel, for the failure message.
QString firstDifference(const QImage& a, const QImage& b)
{
    if (a.size() != b.size() || a.format() != b.format())
        return QStringLiteral("size or format differs");
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x)
            if (a.pixel(x, y) != b.pixel(x, y))
                return QStringLiteral("(%1, %2): replayed %3, drawn %4")
                    .arg(x).arg(y).arg(a.pixel(x, y), 8, 16).arg(b.pixel(x, y), 8, 16);
    return QString();
}

void compareAt(bkCProgModel& m, QSize size, qreal ratio, QImage::Format format = QImage::Format_RGB32)
{
    QImage replayed = surface(size, ratio, format);
    QImage drawn = surface(size, ratio, format);
    bkCProgPainter::repaintSurface(m, replayed);
    bkCProgPainter::drawSurface(m, drawn);
    const QString where = firstDifference(replayed, drawn);
    QVERIFY2(where.isEmpty(), qPrintable(QStringLiteral("value %1: %2").arg(m.Value()).arg(where)));
}

} // namespace

class tst_bkCProgReplay : public QObject
{
    Q_OBJECT

private slots:
    void sameAsDrawn_data();
    void sameAsDrawn();
    void looksTakingTurnsStayApart();
    void fallsBackToDrawing_data();
    void fallsBackToDrawing();
};

void tst_bkCProgReplay::sameAsDrawn_data()
{
    QTest::addColumn<QString>("instance"); // empty: a new gauge's look
    QTest::addColumn<QVariantMap>("changes");
    QTest::addColumn<QSize>("size");
    QTest::addColumn<qreal>("ratio");

    const QSize hero(65, 57);
    using M = QVariantMap;
    QTest::newRow("health") << "prgHealth" << M() << hero << 1.0;
    QTest::newRow("health at density 2") << "prgHealth" << M() << hero << 2.0;
    QTest::newRow("health at density 1.5") << "prgHealth" << M() << hero << 1.5;
    QTest::newRow("strength, zero line") << "prgStrong" << M() << hero << 1.0;
    QTest::newRow("enemy, small") << "prgMHealth" << M() << QSize(33, 33) << 1.0;
    QTest::newRow("boss, small, density 2") << "prgBoss" << M() << QSize(33, 33) << 2.0;
    QTest::newRow("new gauge, system colours") << "" << M() << hero << 1.0;
    QTest::newRow("no border") << "prgHealth" << M{{"Border", false}} << hero << 1.0;
    QTest::newRow("wide border") << "prgHealth" << M{{"BorderWidth", 5}} << QSize(90, 70) << 1.0;
    QTest::newRow("counter-clockwise from 200")
        << "prgHealth" << M{{"Clockwise", false}, {"OffsetAngle", 200}} << hero << 1.0;
    QTest::newRow("offset 360") << "prgStrong" << M{{"OffsetAngle", 360}} << hero << 1.0;
    QTest::newRow("fade, no gradient")
        << "prgStrong" << M{{"Gradient", false}, {"Fade", true}, {"Tricolor", true}} << hero << 1.0;
    QTest::newRow("two colours, gradient") << "prgHealth" << M{{"Tricolor", false}} << hero << 1.0;
    QTest::newRow("large, thick lines") << "prgHealth" << M{{"BorderWidth", 3}} << QSize(200, 150) << 1.0;
    QTest::newRow("wider than the gauge") << "prgHealth" << M() << QSize(120, 40) << 1.0;
}

void tst_bkCProgReplay::sameAsDrawn()
{
    QFETCH(QString, instance);
    QFETCH(QVariantMap, changes);
    QFETCH(QSize, size);
    QFETCH(qreal, ratio);

    bkCProgModel m;
    if (!instance.isEmpty())
        m.load(shownGauge(instance, instance == QLatin1String("prgBoss") ? 200 : instance == QLatin1String("prgStrong") ? 15 : 100, instance == QLatin1String("prgBoss") ? 200 : 100));
    // Through the model's own sets, with their validation.
    if (changes.contains("Border"))
        m.setBorder(changes.value("Border").toBool());
    if (changes.contains("BorderWidth"))
        m.setBorderWidth(qint16(changes.value("BorderWidth").toInt()));
    if (changes.contains("Clockwise"))
        m.setClockwise(changes.value("Clockwise").toBool());
    if (changes.contains("OffsetAngle"))
        m.setOffsetAngle(changes.value("OffsetAngle").toInt());
    if (changes.contains("Gradient"))
        m.setGradient(changes.value("Gradient").toBool());
    if (changes.contains("Fade"))
        m.setFade(changes.value("Fade").toBool());
    if (changes.contains("Tricolor"))
        m.setTricolor(changes.value("Tricolor").toBool());
    m.resize(size.width(), size.height());
    if (changes.contains("BorderWidth")) // a width is only kept once there is a radius
        m.setBorderWidth(qint16(changes.value("BorderWidth").toInt()));

    // Small values first, so later ones need lines not yet captured; then
    // down again, the ends, and far past Max (the line bound).
    const qint32 max = m.Max();
    for (qint32 value : {m.Min(), 1, max / 10, max / 4, max / 2, max - 1, max, max / 3, 0}) {
        m.setValue(value);
        compareAt(m, size, ratio);
        if (QTest::currentTestFailed())
            return;
    }
    m.setValue(max);
    m.setMax(m.Min() + 1); // Value stays: twice round and beyond, to the line bound
    compareAt(m, size, ratio);
    // Twice in a row: the second comes wholly from what the first kept.
    compareAt(m, size, ratio);
}

void tst_bkCProgReplay::looksTakingTurnsStayApart()
{
    // More looks than are kept, in turn, with different values each round.
    std::vector<std::unique_ptr<bkCProgModel>> models;
    for (int i = 0; i < 12; ++i) {
        auto m = std::make_unique<bkCProgModel>();
        m->load(shownGauge(QStringLiteral("prgHealth"), 100));
        m->setOffsetAngle(i * 30);
        m->setStartColor(quint32(0x000010 * i));
        m->resize(65 + i, 57);
        models.push_back(std::move(m));
    }
    // Three values a visit: a look is replayed from its third drawing on.
    for (int round = 0; round < 3; ++round) {
        for (int i = 0; i < 12; ++i) {
            bkCProgModel& m = *models[std::size_t(i)];
            for (int k = 0; k < 3; ++k) {
                m.setValue((round * 37 + i * 11 + k * 29) % 101);
                compareAt(m, QSize(65 + i, 57), 1.0);
                if (QTest::currentTestFailed())
                    return;
            }
        }
    }
}

void tst_bkCProgReplay::fallsBackToDrawing_data()
{
    QTest::addColumn<int>("format");
    QTest::addColumn<bool>("translucentButtonFace");
    QTest::newRow("premultiplied ARGB surface") << int(QImage::Format_ARGB32_Premultiplied) << false;
    QTest::newRow("RGB888 surface") << int(QImage::Format_RGB888) << false;
    QTest::newRow("translucent system colour") << int(QImage::Format_RGB32) << true;
}

void tst_bkCProgReplay::fallsBackToDrawing()
{
    QFETCH(int, format);
    QFETCH(bool, translucentButtonFace);
    const QPalette original = QGuiApplication::palette();
    if (translucentButtonFace) {
        QPalette p = original;
        p.setColor(QPalette::Active, QPalette::Button, QColor(10, 200, 30, 128));
        QGuiApplication::setPalette(p);
    }
    bkCProgModel m; // background and disc in the button face
    m.setValue(60);
    m.resize(65, 57);
    compareAt(m, QSize(65, 57), 1.0, QImage::Format(format));
    QGuiApplication::setPalette(original);
}

QTEST_MAIN(tst_bkCProgReplay)
#include "tst_bkcprogreplay.moc"
