#include "practice/MainFrm.h"

void TFrmMain::ShowTest(const QString &, const QString &) {}
void TFrmMain::btnShowCorrectAnswerClick() {}
