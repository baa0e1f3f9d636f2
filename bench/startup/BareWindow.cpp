// The floor for the first paint: the least a Qt Widgets program does to show
// a borderless 484 x 363 orange window in the middle of the display.
#include <QApplication>
#include <QScreen>
#include <QWidget>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QWidget window(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint);
    window.setFixedSize(484, 363);
    QPalette pal = window.palette();
    pal.setColor(QPalette::Window, QColor(255, 128, 0));
    window.setPalette(pal);
    window.setAutoFillBackground(true);
    const QRect screen = QGuiApplication::primaryScreen()->geometry();
    window.move(screen.center() - window.rect().center());
    window.show();
    return app.exec();
}
