#pragma once

#include "platform/Form.h"

class TFrmAbout final : public Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmAbout)
public:
    explicit TFrmAbout(QWidget *parent = nullptr);
};

extern TFrmAbout *FrmAbout;
