// The menu shows its caption and credits as words the build printed, so that
// its first frame loads no font. The print must be what Qt draws for the
// same label there, and where it cannot be (a density other than 1 or 2) the
// label draws its text itself. Run at densities 1, 2 and 1.5 (QT_SCALE_FACTOR).
#include <shell/frmmenu.h>
#include <shell/menuwords.h>
#include <shell/printedlabel.h>

#include <QFile>
#include <QtTest>

#include <tests/support/imagediff.h>

namespace {

// Font files are mapped into the process when Qt loads a face.
QStringList loadedFontFiles()
{
    QFile maps(QStringLiteral("/proc/self/maps"));
    if (!maps.open(QIODevice::ReadOnly))
        return {};
    QStringList files;
    for (const QByteArray& line : maps.readAll().split('\n')) {
        const QByteArray lower = line.toLower();
        if (lower.endsWith(".ttf") || lower.endsWith(".otf") || lower.endsWith(".ttc") || lower.endsWith(".pfb"))
            files.append(QString::fromLocal8Bit(line.mid(line.lastIndexOf(' ') + 1)));
    }
    files.removeDuplicates();
    return files;
}


bool printedDensity()
{
    const qreal ratio = qApp->devicePixelRatio();
    return ratio == 1.0 || ratio == 2.0;
}

} // namespace

class TestPrintedWords : public QObject
{
    Q_OBJECT

private slots:
    // First, while the process has loaded no font at all.
    void menuFirstFrameLoadsNoFont()
    {
        QVERIFY2(loadedFontFiles().isEmpty(), qPrintable(loadedFontFiles().join(' ')));
        FrmMenu menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        menu.repaint();
        const auto labels = menu.findChildren<PrintedLabel*>();
        QCOMPARE(labels.size(), 2);
        for (const PrintedLabel* label : labels)
            QCOMPARE(label->showsPrint(), printedDensity());
        if (!printedDensity())
            QSKIP("at this density the menu draws its words itself");
        QVERIFY2(loadedFontFiles().isEmpty(), qPrintable(loadedFontFiles().join(' ')));
    }

    // The menu with its printed words looks as with ordinary labels in their
    // place, and they take the same room.
    void printIsTheLiveText_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<void*>("setUp");
        QTest::newRow("caption") << "Label3_0" << reinterpret_cast<void*>(&menuwords::setUpCaption);
        QTest::newRow("credits") << "Label3_5" << reinterpret_cast<void*>(&menuwords::setUpCredits);
    }
    void printIsTheLiveText()
    {
        QFETCH(QString, name);
        QFETCH(void*, setUp);
        FrmMenu menu;
        menu.show();
        QVERIFY(QTest::qWaitForWindowExposed(&menu));
        auto* printed = menu.findChild<PrintedLabel*>(name);
        QVERIFY(printed);
        QCOMPARE(printed->showsPrint(), printedDensity());
        QVERIFY(!printed->text().isEmpty());
        const QImage withPrint = menu.grab().toImage();

        auto* live = new QLabel(&menu);
        reinterpret_cast<void (*)(QLabel*)>(setUp)(live);
        live->move(printed->pos());
        live->adjustSize();
        QCOMPARE(printed->size(), live->size());
        QCOMPARE(printed->text(), live->text());
        live->stackUnder(printed);
        printed->hide();
        live->show();
        const QImage withText = menu.grab().toImage();
        QCOMPARE(withPrint.size(), withText.size());
        QCOMPARE(largestDifference(withPrint, withText), 0);
    }
};

QTEST_MAIN(TestPrintedWords)
#include "tst_printedwords.moc"
