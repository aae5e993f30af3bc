#include "exam/QZMNFrm2.h"

TFrmQZMN2 *FrmQZMN2 = nullptr;

TFrmQZMN2::TFrmQZMN2(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("FrmQZMN2"));
    setWindowTitle(QString::fromUtf8("驾驶理论考试系统【小车类 （科目一）】"));
    setBorder(Border::Single, SystemMenu);
    setClientSize(1004, 658);
    setProgramIcon();
}
