#include "practice/MainFrm.h"

void TFrmMain::InitGrid(int) {}
void TFrmMain::ResizeGrid() {}
void TFrmMain::FormResize() {}
void TFrmMain::LocateTest(const QString &) {}
void TFrmMain::LoadTestList(const QString &, const QString &) {}
void TFrmMain::sgSelectCell(int, int, bool &) {}
void TFrmMain::sgDrawCell(QPainter &, int, int, const QRect &, int) {}
