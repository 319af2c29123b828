// The floor of the start-up benchmark: the least a Qt program does to show
// what the game shows. A frameless window of the menu's size; a click in it
// closes it and opens a frameless window of the game screen's size with as
// many plain child widgets as the game window has (grax-floor CHILDREN).
// Nothing is drawn but Qt's own window background. With --text as a second
// argument the menu window also shows one line of text in Qt's default font,
// the least any program that draws text pays for its fonts.
#include <QApplication>
#include <QLabel>
#include <QMouseEvent>
#include <QScreen>
#include <QWidget>

#include <cstdlib>

namespace {

constexpr QSize kMenu(324, 275);
constexpr QSize kGame(772, 456);

void showCentred(QWidget* w, QSize size)
{
    w->setWindowFlags(Qt::FramelessWindowHint);
    w->setFixedSize(size);
    const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
    w->move(screen.center() - QPoint(size.width() / 2, size.height() / 2));
    w->show();
}

class Menu : public QWidget
{
public:
    explicit Menu(int children) : m_children(children) {}

protected:
    // As the game's buttons, on release.
    void mouseReleaseEvent(QMouseEvent*) override
    {
        close();
        auto* game = new QWidget;
        for (int i = 0; i < m_children; ++i) {
            auto* child = new QWidget(game);
            child->setGeometry((i % 20) * 38, (i / 20) * 30, 36, 28);
        }
        showCentred(game, kGame);
    }

private:
    int m_children;
};

} // namespace

int main(int argc, char** argv)
{
    QApplication app(argc, argv);
    Menu menu(argc > 1 ? std::max(0, std::atoi(argv[1])) : 0);
    if (argc > 2 && QByteArray(argv[2]) == "--text")
        (new QLabel(QStringLiteral("Гракс"), &menu))->move(12, 24);
    showCentred(&menu, kMenu);
    return app.exec();
}
