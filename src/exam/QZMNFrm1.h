// Mock exam notice, "驾驶理论考试系统"; opened by the main window's "全真模拟" (mock exam) button.
#pragma once

#include "platform/Form.h"

class ImageBox;
class QPushButton;

// The exam notice: the rules and the candidate's details as one picture, and the
// confirm button that starts an exam. It stays open between exams: each confirm
// starts a new one, and closing it returns to the main window.
class TFrmQZMN1 final : public Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmQZMN1)
  public:
    explicit TFrmQZMN1(QWidget *parent = nullptr);

    ImageBox *Image1 = nullptr;
    QPushButton *btnOK = nullptr;

    void btnOKClick();

  protected:
    void FormShow() override;
    void FormResize() override;
};

extern TFrmQZMN1 *FrmQZMN1;
