#include "practice/BigImgFrm.h"

TFrmBigImg *FrmBigImg = nullptr;

TFrmBigImg::TFrmBigImg(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("FrmBigImg"));
    setWindowTitle(QString::fromUtf8("图片原图"));
    setBorder(Border::Sizeable, SystemMenu);
    setClientSize(474, 258);
    setProgramIcon();
}
