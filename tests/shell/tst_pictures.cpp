// The pictures the windows show come from rasters made at build time; they
// must be what the SVG sources draw, at every size and density the game asks.
#include <engine/text.h>
#include <support/strings.h>
#include <shell/pictures.h>
#include <world/words.h>

#include <QDirIterator>
#include <QFile>
#include <QPainter>
#include <QRegularExpression>
#include <QSvgRenderer>

#include <algorithm>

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

// The words a picture's source carries: the caption kept beside each outlined
// path, and any text left as text. A number alone (the portal's) is no word.
QStringList wordsOf(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return {};
    static const QRegularExpression captions(QStringLiteral("<!-- caption: (.*?) -->|<text\\b[^>]*>([^<]*)</text>"));
    QStringList words;
    for (auto it = captions.globalMatch(QString::fromUtf8(file.readAll())); it.hasNext();) {
        const QRegularExpressionMatch match = it.next();
        const QString caption = match.captured(1) + match.captured(2);
        if (std::any_of(caption.begin(), caption.end(), [](QChar c) { return c.isLetter(); }))
            words.append(caption);
    }
    return words;
}

bool isCyrillic(const QString& text)
{
    return std::any_of(text.begin(), text.end(), [](QChar c) { return c.unicode() >= 0x0400 && c.unicode() <= 0x052F; });
}

QStringList sourcesIn(const QString& folder)
{
    QStringList names;
    QDirIterator it(folder, {QStringLiteral("*.svg")});
    while (it.hasNext())
        names.append(QFileInfo(it.next()).completeBaseName());
    names.sort();
    return names;
}

} // namespace

class TestPictures : public QObject
{
    Q_OBJECT

private slots:
    // Every test here pins the language: the machine's own must not matter.
    void init() { QVERIFY(setLanguage("ru")); }
    void cleanup() { setLanguage("ru"); }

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

    // A picture with words is drawn again with English words, at its size.
    void everyPictureWithWordsHasAnEnglishVariantOfItsSize()
    {
        int withWords = 0;
        for (const QString& name : sourcesIn(QStringLiteral(":/assets"))) {
            const QString russian = QStringLiteral(":/assets/%1.svg").arg(name);
            const QStringList words = wordsOf(russian);
            if (words.isEmpty())
                continue;
            ++withWords;
            const QString english = QStringLiteral(":/assets/en/%1.svg").arg(name);
            QVERIFY2(QFile::exists(english), qPrintable(name + QStringLiteral(" has no English variant")));
            QCOMPARE(QSvgRenderer(english).defaultSize(), QSvgRenderer(russian).defaultSize());
            const QStringList englishWords = wordsOf(english);
            QCOMPARE(englishWords.size(), words.size());
            for (const QString& caption : englishWords)
                QVERIFY2(!isCyrillic(caption), qPrintable(name + QStringLiteral(": ") + caption));
        }
        // The nine buttons in four states, both endings and the laboratory's sign.
        QCOMPARE(withWords, 9 * 4 + 3);
    }

    // No variant without its original: a renamed picture leaves none behind.
    void everyEnglishVariantHasItsOriginal()
    {
        const QStringList english = sourcesIn(QStringLiteral(":/assets/en"));
        QVERIFY(!english.isEmpty());
        for (const QString& name : english) {
            const QString russian = QStringLiteral(":/assets/%1.svg").arg(name);
            QVERIFY2(QFile::exists(russian), qPrintable(name));
            QCOMPARE(QSvgRenderer(QStringLiteral(":/assets/en/%1.svg").arg(name)).defaultSize(), QSvgRenderer(russian).defaultSize());
        }
    }

    // With English chosen, the pictures with words are their English sources
    // at both built densities, and the same name gives the Russian again once
    // Russian is chosen back.
    void theChosenLanguagesPictureIsShown()
    {
        for (const QString& name : sourcesIn(QStringLiteral(":/assets/en"))) {
            const QSize size = QSvgRenderer(QStringLiteral(":/assets/%1.svg").arg(name)).defaultSize();
            for (qreal ratio : {1.0, 2.0}) {
                const QImage russian = fromSource(name, size * ratio);
                const QImage english = fromSource(QStringLiteral("en/") + name, size * ratio);
                QVERIFY2(largestDifference(russian, english) > 0, qPrintable(name));
                QVERIFY(setLanguage("en"));
                QVERIFY2(largestDifference(pictures::get(name, size, ratio), english) == 0, qPrintable(name));
                QVERIFY(setLanguage("ru"));
                QVERIFY2(largestDifference(pictures::get(name, size, ratio), russian) == 0, qPrintable(name));
            }
        }
    }

    // A picture without words is the same in every language.
    void aPictureWithoutWordsIsTheSameInEnglish()
    {
        const QSize size(256, 164);
        const QImage russian = pictures::get(QStringLiteral("imgKamera"), size);
        QVERIFY(setLanguage("en"));
        QCOMPARE(largestDifference(pictures::get(QStringLiteral("imgKamera"), size), russian), 0);
        QCOMPARE(largestDifference(pictures::get(QStringLiteral("imgKamera"), size), fromSource(QStringLiteral("imgKamera"), size)), 0);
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
