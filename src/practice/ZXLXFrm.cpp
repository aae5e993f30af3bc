#include "practice/ZXLXFrm.h"

TFrmZXLX *FrmZXLX = nullptr;

TFrmZXLX::TFrmZXLX(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("FrmZXLX"));
    setWindowTitle(QString::fromUtf8("专项练习"));
    setBorder(Border::Dialog, 0);
    setClientSize(331, 198);
    setIconFromResource(QStringLiteral(":/tessovar/car48.png"));
}
