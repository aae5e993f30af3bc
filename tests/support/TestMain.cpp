#include "platform/Application.h"
#include "support/Modal.h"

#include <QLocale>

#include <gtest/gtest.h>

// One real application object for every test of a program, on the offscreen
// platform, with the modal guard around each test.
int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    QLocale::setDefault(QLocale::c());
    Application app(argc, argv);
    ::testing::InitGoogleTest(&argc, argv);
    installModalGuard();
    return RUN_ALL_TESTS();
}
