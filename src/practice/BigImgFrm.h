#pragma once

#include "platform/Form.h"

class TFrmBigImg final : public Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmBigImg)
public:
    explicit TFrmBigImg(QWidget *parent = nullptr);
};

extern TFrmBigImg *FrmBigImg;
