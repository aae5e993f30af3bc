#pragma once

#include "platform/Form.h"

class TFrmZXLX final : public Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmZXLX)
public:
    explicit TFrmZXLX(QWidget *parent = nullptr);
};

extern TFrmZXLX *FrmZXLX;
