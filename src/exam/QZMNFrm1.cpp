#include "exam/QZMNFrm1.h"

TFrmQZMN1 *FrmQZMN1 = nullptr;

TFrmQZMN1::TFrmQZMN1(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("FrmQZMN1"));
    setWindowTitle(QString::fromUtf8("驾驶理论考试系统"));
    setBorder(Border::Single, SystemMenu | Minimize | Maximize);
    setClientSize(856, 657);
    setProgramIcon();
}
