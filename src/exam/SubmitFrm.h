// Hand-in confirmation, "考试确认"; opened by the exam window's "交卷" (hand in) button.
#pragma once

#include "platform/Form.h"

class ImageBox;
class QPushButton;

// The hand-in confirmation: hand the exam in, or go on. The choice is left in
// isSubmit for the exam window to read once the dialog has closed. Every showing
// starts at 0, so a dialog closed without either button goes on with the exam.
class TFrmSubmit final : public Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmSubmit)
  public:
    explicit TFrmSubmit(QWidget *parent = nullptr);

    ImageBox *Image1 = nullptr;
    QPushButton *btnSubmit = nullptr;
    QPushButton *btnGOON = nullptr;

    // 1: hand in; 0: go on with the exam.
    qint32 isSubmit = 0;

    void btnSubmitClick();
    void btnGOONClick();

  protected:
    void FormShow() override;
};

extern TFrmSubmit *FrmSubmit;
