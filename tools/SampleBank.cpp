#include "SampleBank.h"

void MakeSampleBank(const QString &) {}
