#include "SampleBank.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <cstring>
#include <exception>

// make-sample-bank [--force] DIR: writes the demo bank and its picture folder into
// DIR. A bank already in DIR is left alone unless --force is given; the empty file
// the program leaves where it was started without a bank counts as none.
int main(int argc, char **argv)
{
    bool force = false;
    const char *target = nullptr;
    for (int i = 1; i < argc; ++i) {
        if (std::strcmp(argv[i], "--force") == 0) {
            force = true;
        } else if (!target && argv[i][0] != '-') {
            target = argv[i];
        } else {
            target = nullptr;
            break;
        }
    }
    if (!target || argc > (force ? 3 : 2)) {
        std::fprintf(stderr, "usage: make-sample-bank [--force] DIR\n");
        return 2;
    }
    // Only the image plugins are needed, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    try {
        QGuiApplication app(argc, argv);
        const QString dir = QString::fromLocal8Bit(target);
        MakeSampleBank(dir, force ? SampleOverwrite::Force : SampleOverwrite::Refuse);
        const QString bank = QDir(dir).absoluteFilePath(QStringLiteral("zuf2013.db"));
        std::printf("make-sample-bank: wrote 902 questions (452 with pictures) to %s\n", qPrintable(bank));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "make-sample-bank: %s\n", e.what());
        return 1;
    }
    return 0;
}
