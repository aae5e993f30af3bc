#include "practice/AboutFrm.h"

TFrmAbout *FrmAbout = nullptr;

TFrmAbout::TFrmAbout(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QString::fromUtf8("Version Information"));
    setBorder(Border::Single, SystemMenu);
    setClientSize(354, 238);
    setProgramIcon();
}
