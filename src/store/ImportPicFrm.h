#pragma once

#include "platform/Form.h"

class TFrmImportPic final : public Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmImportPic)
public:
    explicit TFrmImportPic(QWidget *parent = nullptr);
};

extern TFrmImportPic *FrmImportPic;
