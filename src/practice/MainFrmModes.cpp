#include "practice/MainFrm.h"

void TFrmMain::FormShow() {}
void TFrmMain::sbtnSXLXClick() {}
void TFrmMain::sbtnSJLXClick() {}
void TFrmMain::sbtnZJLXClick() {}
void TFrmMain::sbtnZXLXClick() {}
void TFrmMain::sbtnCTLXClick() {}
void TFrmMain::startListMode(PracticeDialog &) {}
