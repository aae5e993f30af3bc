// Special-topic practice dialog, "专项练习"; opened by the main window's "专项练习" button.
#pragma once

#include "practice/PracticeDialog.h"

class QRadioButton;

// The special-topic dialog: text-only, picture, multiple-choice or true/false questions.
class TFrmZXLX final : public PracticeDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmZXLX)
  public:
    explicit TFrmZXLX(QWidget *parent = nullptr);

    QRadioButton *rbtn1;
    QRadioButton *rbtn2;
    QRadioButton *rbtn3;
    QRadioButton *rbtn4;

  protected:
    QString testTypePrefix() const override;
    void readFilter() override;
    QString countStatement() const override;
    QString listStatement() const override;

  private:
    // The where clause of the checked radio button, blanks on both sides.
    QString zxType;
};

extern TFrmZXLX *FrmZXLX;
