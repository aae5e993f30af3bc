// Special-topic practice dialog, "专项练习"; opened by the main window's "专项练习" button.
#pragma once

#include "practice/FourChoiceDialog.h"

// The special-topic dialog: text-only, picture, multiple-choice or true/false
// questions; the filter is a where clause with a blank on both sides.
class TFrmZXLX final : public FourChoiceDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmZXLX)
  public:
    explicit TFrmZXLX(QWidget *parent = nullptr);
};

extern TFrmZXLX *FrmZXLX;
