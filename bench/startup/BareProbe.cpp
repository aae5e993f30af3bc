// The yardstick of the start-up benchmark: a Qt program that shows one empty
// window of the main window's client size and ends once it has been painted.

#include "FirstPaint.h"

#include <QApplication>
#include <QWidget>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    FirstPaint::install();
    QWidget window;
    window.resize(939, 668);
    window.show();
    return app.exec();
}
