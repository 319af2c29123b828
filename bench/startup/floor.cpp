// The floor of the start-up benchmark: plain Qt showing the same kinds of
// widgets as the game's two first windows, with none of the game behind them.
//
// The menu floor is a frameless 324 x 275 window with a picture, a large bold
// caption, a small monospace line and four image buttons. The game floor,
// built once the menu has drawn its first frame (as the game builds its
// window), is a frameless 772 x 456 window with 24 text labels, two editable
// combo boxes, eight image buttons, a read-only text view holding 2 KB of
// Cyrillic text, four 65 x 57 custom-painted widgets and one picture. A click
// on the first menu button hides the menu and shows the game floor.
//
// Pictures are made in memory: the floor pays for drawing an image, not for
// loading one, which is the least any program showing pictures pays.
#include <QAbstractButton>
#include <QApplication>
#include <QComboBox>
#include <QLabel>
#include <QPainter>
#include <QPlainTextEdit>
#include <QScreen>
#include <QTimer>
#include <QWidget>

namespace {

constexpr QSize kMenu(324, 275);
constexpr QSize kGame(772, 456);

QImage solidImage(QSize size, QColor colour)
{
    QImage image(size, QImage::Format_RGB32);
    image.fill(colour);
    return image;
}

class Picture : public QWidget
{
public:
    Picture(QWidget* parent, const QRect& geometry, QColor colour)
        : QWidget(parent), m_image(solidImage(geometry.size(), colour))
    {
        setAttribute(Qt::WA_OpaquePaintEvent);
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_image); }

private:
    QImage m_image;
};

class ImageButton : public QAbstractButton
{
public:
    ImageButton(QWidget* parent, const QRect& geometry)
        : QAbstractButton(parent), m_image(solidImage(geometry.size(), QColor(90, 90, 100)))
    {
        setGeometry(geometry);
    }

protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).drawImage(0, 0, m_image); }

private:
    QImage m_image;
};

// A round indicator drawn with a few QPainter calls.
class Dial : public QWidget
{
public:
    Dial(QWidget* parent, const QRect& geometry) : QWidget(parent) { setGeometry(geometry); }

protected:
    void paintEvent(QPaintEvent*) override
    {
        QPainter p(this);
        p.fillRect(rect(), Qt::black);
        p.setBrush(QColor(40, 40, 40));
        p.drawEllipse(QRect(4, 0, 56, 56));
        p.setBrush(QColor(200, 30, 30));
        p.drawPie(QRect(4, 0, 56, 56), 90 * 16, -270 * 16);
        p.setPen(Qt::white);
        p.drawText(rect(), Qt::AlignCenter, QStringLiteral("75"));
    }
};

QFont captionFont()
{
    QFont font;
    font.setFamilies({QStringLiteral("Arial Black"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(15.75);
    font.setWeight(QFont::Black);
    return font;
}

QFont monoFont(qreal points)
{
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono")});
    font.setStyleHint(QFont::TypeWriter);
    font.setPointSizeF(points);
    return font;
}

void showCentred(QWidget* w, QSize size)
{
    w->setWindowFlags(Qt::FramelessWindowHint);
    w->setFixedSize(size);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    w->move(screen.center() - QPoint(size.width() / 2, size.height() / 2));
    w->show();
}

QWidget* buildGame()
{
    auto* game = new QWidget;
    game->setFont(monoFont(8.25));
    new Picture(game, QRect(2, 18, 256, 164), QColor(30, 60, 90));

    for (int i = 0; i < 2; ++i) {
        auto* box = new QComboBox(game);
        box->setEditable(true);
        box->addItems({QStringLiteral("картофелина"), QStringLiteral("дверь"), QStringLiteral("решётка")});
        box->setGeometry(2, 184 + 24 * i, 163, 21);
    }
    for (int i = 0; i < 8; ++i)
        new ImageButton(game, QRect(2 + 64 * (i % 4), 232 + 36 * (i / 4), 62, 33));
    for (int i = 0; i < 4; ++i)
        new Dial(game, QRect(2 + 64 * i, 306, 65, 57));
    for (int i = 0; i < 24; ++i) {
        auto* label = new QLabel(QStringLiteral("надпись %1").arg(i + 1), game);
        label->setGeometry(2 + 86 * (i % 3), 366 + 11 * (i / 3), 84, 11);
    }

    auto* log = new QPlainTextEdit(game);
    log->setReadOnly(true);
    log->setGeometry(259, 16, 513, 440);
    const QString line = QStringLiteral("Вы в камере. Дверь заперта, под койкой лежит картофелина.\n");
    QString text;
    while (text.toUtf8().size() < 2048)
        text += line;
    log->setPlainText(text);
    return game;
}

class Menu : public QWidget
{
public:
    Menu()
    {
        new Picture(this, QRect(0, 16, 309, 259), QColor(60, 30, 30));

        auto* caption = new QLabel(QStringLiteral("ГРАКС"), this);
        caption->setFont(captionFont());
        caption->move(12, 24);
        caption->adjustSize();

        auto* credits = new QLabel(QStringLiteral("© 2026 Гракс · текстовое приключение"), this);
        credits->setFont(monoFont(7));
        credits->move(24, 260);
        credits->adjustSize();

        for (int i = 0; i < 4; ++i) {
            auto* button = new ImageButton(this, QRect(248, 24 + 32 * i, 73, 33));
            if (i == 0)
                connect(button, &QAbstractButton::clicked, this, [this] {
                    hide();
                    showCentred(game(), kGame);
                });
        }
    }

protected:
    void paintEvent(QPaintEvent* event) override
    {
        QWidget::paintEvent(event);
        if (!m_painted) {
            m_painted = true;
            QTimer::singleShot(0, this, [this] { game(); });
        }
    }

private:
    QWidget* game()
    {
        if (!m_game)
            m_game = buildGame();
        return m_game;
    }

    bool m_painted = false;
    QWidget* m_game = nullptr;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Menu menu;
    showCentred(&menu, kMenu);
    return app.exec();
}
