// Wrong-question practice dialog, "错题练习"; opened by the main window's "错题练习" button.
#pragma once

#include "practice/PracticeDialog.h"

class Label;

// The wrong-question dialog: practice the wrong-question set as it stands at the click.
class TFrmCTLX final : public PracticeDialog
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmCTLX)
  public:
    explicit TFrmCTLX(QWidget *parent = nullptr);

    Label *Label5;
    Label *Label1;
    Label *Label2;
    Label *Label3;
    Label *Label4;

  protected:
    QString testTypePrefix() const override;
    QString countStatement() const override;
    QString listStatement() const override;
};

extern TFrmCTLX *FrmCTLX;
