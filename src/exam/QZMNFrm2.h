#pragma once

#include "platform/Form.h"

class TFrmQZMN2 final : public Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmQZMN2)
public:
    explicit TFrmQZMN2(QWidget *parent = nullptr);
};

extern TFrmQZMN2 *FrmQZMN2;
