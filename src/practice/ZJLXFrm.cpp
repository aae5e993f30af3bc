#include "practice/ZJLXFrm.h"

TFrmZJLX *FrmZJLX = nullptr;

TFrmZJLX::TFrmZJLX(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("FrmZJLX"));
    setWindowTitle(QString::fromUtf8("章节练习"));
    setBorder(Border::Dialog, 0);
    setClientSize(321, 237);
    setIconFromResource(QStringLiteral(":/tessovar/car48.png"));
}
