// The smallest program of its kind, as the yardstick of start-up time and memory:
// a Qt Widgets main window with a menu bar and one painted child.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>
#include <QPainter>
#include <QWidget>

namespace {

class Flaeche : public QWidget {
protected:
    void paintEvent(QPaintEvent*) override { QPainter(this).fillRect(rect(), Qt::black); }
};

} // namespace

int main(int argc, char** argv) {
    QApplication anwendung(argc, argv);
    QMainWindow fenster;
    fenster.menuBar()->addMenu(QStringLiteral("&Datei"))->addAction(QStringLiteral("&Beenden"));
    auto* flaeche = new Flaeche;
    flaeche->setFixedSize(568, 348);
    fenster.setCentralWidget(flaeche);
    fenster.show();
    return anwendung.exec();
}
