#include "practice/CTLXFrm.h"

TFrmCTLX *FrmCTLX = nullptr;

TFrmCTLX::TFrmCTLX(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("FrmCTLX"));
    setWindowTitle(QString::fromUtf8("错题练习"));
    setBorder(Border::Dialog, 0);
    setClientSize(306, 249);
    
}
