#include "store/ImportPicFrm.h"

TFrmImportPic *FrmImportPic = nullptr;

TFrmImportPic::TFrmImportPic(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("FrmImportPic"));
    setWindowTitle(QString::fromUtf8("批量导入试题图片"));
    setBorder(Border::Single, SystemMenu);
    setClientSize(478, 146);
    setProgramIcon();
}
