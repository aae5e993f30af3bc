#include "SampleBank.h"

#include <QGuiApplication>

#include <cstdio>
#include <exception>

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: make-sample-bank DIR\n");
        return 2;
    }
    try {
        MakeSampleBank(QString::fromLocal8Bit(argv[1]));
    } catch (const std::exception &e) {
        std::fprintf(stderr, "make-sample-bank: %s\n", e.what());
        return 1;
    }
    return 0;
}
