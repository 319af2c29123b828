#include <gauge/bkcprog.h>
#include <gauge/bkcprogpainter.h>
#include <tests/support/gaugelook.h>

#include <QSignalSpy>
#include <QtTest>

namespace {

// What the painter draws for the model at the given size, for comparison.
QImage reference(const bkCProgModel& settings, QSize size)
{
    bkCProgModel m;
    m.load(settings.save());
    m.resize(size.width(), size.height());
    QImage image(size, QImage::Format_RGB32);
    bkCProgPainter::repaintSurface(m, image);
    return image;
}

QImage onScreen(bkCProg& w)
{
    return w.grab().toImage().convertToFormat(QImage::Format_RGB32);
}

class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget& w) { w.installEventFilter(this); }
    bool eventFilter(QObject*, QEvent* event) override
    {
        if (event->type() == QEvent::Paint)
            ++count;
        return false;
    }
    int count = 0;
};

} // namespace

class TestBkCProg : public QObject
{
    Q_OBJECT

private slots:
    void showsEachRepaintOfItsModel();
    void drawsAnOutsideModelAtItsOwnSize();
    void outlivesOrIsOutlivedByAnOutsideModel();
};

void TestBkCProg::showsEachRepaintOfItsModel()
{
    bkCProg w;
    QCOMPARE(w.sizeHint(), QSize(65, 57));
    w.model()->load(shownGauge(QStringLiteral("prgHealth"), 100));
    w.resize(65, 57);
    w.show();
    QVERIFY(QTest::qWaitForWindowExposed(&w));
    QCOMPARE(w.model()->radius(), qint16(27));
    QCOMPARE(onScreen(w), reference(*w.model(), {65, 57}));

    // A set redraws the picture at once and schedules a paint of it.
    PaintCounter paints(w);
    w.model()->setValue(40);
    QCOMPARE(w.surface(), reference(*w.model(), {65, 57}));
    QTRY_VERIFY(paints.count > 0);
    QCOMPARE(onScreen(w), reference(*w.model(), {65, 57}));

    w.resize(33, 33);
    QTRY_COMPARE(w.model()->radius(), qint16(15));
    QCOMPARE(w.surface().size(), QSize(33, 33));
    QCOMPARE(onScreen(w), reference(*w.model(), {33, 33}));
}

void TestBkCProg::drawsAnOutsideModelAtItsOwnSize()
{
    bkCProgModel game;
    game.load(shownGauge(QStringLiteral("prgBoss"), 200, 200));
    game.resize(33, 33);

    bkCProg w;
    w.setGeometry(0, 0, 65, 57); // before it is shown, as a window lays it out
    w.setModel(&game);
    QCOMPARE(w.model(), &game);
    QCOMPARE(game.radius(), qint16(27));
    QCOMPARE(w.surface(), reference(game, {65, 57}));

    game.setValue(120);
    QCOMPARE(w.surface(), reference(game, {65, 57}));

    // The widget's own model no longer drives the picture.
    const QImage before = w.surface();
    w.setModel(nullptr);
    QVERIFY(w.model() != &game);
    game.setValue(10);
    QVERIFY(w.surface() != reference(game, {65, 57}));
    QCOMPARE(w.surface(), reference(*w.model(), {65, 57}));
    QVERIFY(w.surface() != before);
}

void TestBkCProg::outlivesOrIsOutlivedByAnOutsideModel()
{
    // Widget first: the model must not call into a deleted widget.
    bkCProgModel game;
    auto* w = new bkCProg;
    w->resize(65, 57);
    w->setModel(&game);
    delete w;
    // A call into the deleted widget would crash here (or be reported by
    // the sanitizer build); the model goes on by itself.
    QSignalSpy repainted(&game, &bkCProgModel::repainted);
    game.setValue(30);
    game.resize(65, 57);
    QCOMPARE(game.Value(), 30);
    QCOMPARE(repainted.count(), 2);

    // Model first: the widget falls back to its own model.
    bkCProg view;
    view.resize(65, 57);
    auto* outside = new bkCProgModel;
    view.setModel(outside);
    delete outside;
    QVERIFY(view.model() != nullptr);
    view.model()->setValue(70);
    QCOMPARE(view.surface(), reference(*view.model(), {65, 57}));
}

QTEST_MAIN(TestBkCProg)
#include "tst_bkcprog.moc"
