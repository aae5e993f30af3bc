#pragma once

#include "platform/Form.h"

class TFrmQZMN1 final : public Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmQZMN1)
public:
    explicit TFrmQZMN1(QWidget *parent = nullptr);
};

extern TFrmQZMN1 *FrmQZMN1;
