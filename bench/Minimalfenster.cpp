// The smallest program of its kind, as the yardstick of start-up time and memory:
// a Qt Widgets main window with the program's menu bar and a grid of the size
// and colours the program starts with, 51 x 31 black fields of 10 pixels with
// light grey lines, painted with one fillRect a field.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

namespace {

constexpr int Spalten = 51;
constexpr int Zeilen = 31;
constexpr int Feld = 10;

class Gitter : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override {
        QPainter p(this);
        p.fillRect(rect(), QColor(0xC0, 0xC0, 0xC0));
        for (int x = 0; x < Spalten; ++x)
            for (int y = 0; y < Zeilen; ++y)
                p.fillRect(x * (Feld + 1), y * (Feld + 1), Feld, Feld, Qt::black);
    }
};

} // namespace

int main(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    QMainWindow fenster;
    QMenuBar* leiste = fenster.menuBar();
    leiste->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("&Beenden"));
    leiste->addAction(QStringLiteral("&Optionen"));
    leiste->addMenu(QStringLiteral("&Labyrinth"))->addAction(QStringLiteral("&Neu"));
    leiste->addMenu(QStringLiteral("&Hilfe"))->addAction(QStringLiteral("&Tips"));
    auto* gitter = new Gitter;
    gitter->setAttribute(Qt::WA_OpaquePaintEvent);
    gitter->setFixedSize(568, 348);
    fenster.setCentralWidget(gitter);
    fenster.show();
    return anwendung.exec();
}
