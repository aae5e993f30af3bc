// Chapter practice dialog, "章节练习"; opened by the main window's "章节练习" button.
#pragma once

#include "practice/FourChoiceDialog.h"

// The chapter dialog: practice one of the four chapters, its number the filter.
class TFrmZJLX final : public FourChoiceDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmZJLX)
  public:
    explicit TFrmZJLX(QWidget *parent = nullptr);
};

extern TFrmZJLX *FrmZJLX;
