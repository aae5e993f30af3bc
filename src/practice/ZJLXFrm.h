// Chapter practice dialog, "章节练习"; opened by the main window's "章节练习" button.
#pragma once

#include "practice/PracticeDialog.h"

class QRadioButton;

// The chapter dialog: practice one of the four chapters.
class TFrmZJLX final : public PracticeDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmZJLX)
  public:
    explicit TFrmZJLX(QWidget *parent = nullptr);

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
    // The chapter number of the checked radio button.
    QString zjType;
};

extern TFrmZJLX *FrmZJLX;
