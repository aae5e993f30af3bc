#include "practice/MainFrm.h"

void TFrmMain::AnswerTest(const QString &) {}
void TFrmMain::btnAClick() {}
void TFrmMain::btnBClick() {}
void TFrmMain::btnCClick() {}
void TFrmMain::btnDClick() {}
void TFrmMain::btnCorrectClick() {}
void TFrmMain::btnWrongClick() {}
void TFrmMain::btnSaveWrongClick() {}
