#pragma once

#include "platform/Form.h"

class TFrmZJLX final : public Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmZJLX)
public:
    explicit TFrmZJLX(QWidget *parent = nullptr);
};

extern TFrmZJLX *FrmZJLX;
