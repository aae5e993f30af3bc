#pragma once

#include "platform/Form.h"

class TFrmCTLX final : public Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmCTLX)
public:
    explicit TFrmCTLX(QWidget *parent = nullptr);
};

extern TFrmCTLX *FrmCTLX;
