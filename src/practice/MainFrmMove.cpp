#include "practice/MainFrm.h"

void TFrmMain::NextTest() {}
void TFrmMain::btnNextClick() {}
void TFrmMain::btnPreClick() {}
void TFrmMain::cbAutoNextChange() {}
void TFrmMain::tmAutoNextTimer() {}
