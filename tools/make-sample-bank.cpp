#include "SampleBank.h"

#include <QDir>
#include <QGuiApplication>

#include <cstdio>
#include <exception>

// make-sample-bank DIR: writes the demo bank and its picture folder into DIR.
int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-bank DIR\n");
        return 2;
    }
    // Only the image plugins are needed, never a screen.
    if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
        qputenv("QT_QPA_PLATFORM", "offscreen");
    }
    try {
        QGuiApplication app(argc, argv);
        const QString dir = QString::fromLocal8Bit(argv[1]);
        MakeSampleBank(dir);
        const QString bank = QDir(dir).absoluteFilePath(QStringLiteral("zuf2013.db"));
        std::printf("make-sample-bank: wrote 902 questions (452 with pictures) to %s\n", qPrintable(bank));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "make-sample-bank: %s\n", e.what());
        return 1;
    }
    return 0;
}
