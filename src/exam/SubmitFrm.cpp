#include "exam/SubmitFrm.h"

TFrmSubmit *FrmSubmit = nullptr;

TFrmSubmit::TFrmSubmit(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("FrmSubmit"));
    setWindowTitle(QString::fromUtf8("考试确认"));
    setBorder(Border::Single, 0);
    setClientSize(461, 444);
    
}
