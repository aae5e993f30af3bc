// Leaks 4000 bytes inside a timer callback, where nearly all of the program's own
// code runs: under the event loop, the application's notify and Qt's dispatch. The
// sanitizer build runs it and expects LeakSanitizer to report the leak with the
// project's own suppressions in force; a suppression that names a whole Qt library
// (or any frame the loop always has) would hide it, and every leak like it.
#include "platform/Application.h"

#include <QTimer>

#include <cstdlib>
#include <cstring>

namespace
{

// Out of line, so the block's last pointer is gone with this frame when the loop ends.
[[gnu::noinline]] void leakInCallback()
{
    void *block = std::malloc(4000);
    std::memset(block, 0x5a, 4000);
}

} // namespace

int main(int argc, char **argv)
{
    qputenv("QT_QPA_PLATFORM", "offscreen");
    Application app(argc, argv);
    QTimer::singleShot(0, &app, [] {
        leakInCallback();
        QCoreApplication::quit();
    });
    return app.exec();
}
