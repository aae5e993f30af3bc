// The program itself, started as the learner starts it, that ends once its main
// window has been painted for the first time. Built for the start-up benchmark only.

#include "FirstPaint.h"
#include "Tessovar.h"

static void watchFirstPaint()
{
    FirstPaint::install();
}
Q_COREAPP_STARTUP_FUNCTION(watchFirstPaint)

int main(int argc, char **argv)
{
    return RunProgram(argc, argv);
}
