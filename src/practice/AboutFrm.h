// About box, "Version Information"; opened by the main window's "关于软件" button.
#pragma once

#include "platform/Form.h"

class ImageBox;
class Label;

// The about box: the maker's logo banner, which opens the maker's site, and the
// version and date of the question bank. It has no buttons; its close box hides it.
class TFrmAbout final : public Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmAbout)
  public:
    explicit TFrmAbout(QWidget *parent = nullptr);

    ImageBox *imgLogo = nullptr;
    Label *lblVersion = nullptr;
    Label *lblLastUpdated = nullptr;

    void imgLogoClick();
};

extern TFrmAbout *FrmAbout;
