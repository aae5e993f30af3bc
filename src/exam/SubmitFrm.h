#pragma once

#include "platform/Form.h"

class TFrmSubmit final : public Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmSubmit)
public:
    explicit TFrmSubmit(QWidget *parent = nullptr);
};

extern TFrmSubmit *FrmSubmit;
