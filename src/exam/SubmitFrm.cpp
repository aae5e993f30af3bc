#include "exam/SubmitFrm.h"

#include "platform/Connect.h"
#include "platform/ImageBox.h"
#include "platform/Look.h"

#include <QPushButton>

TFrmSubmit *FrmSubmit = nullptr;

namespace
{
QPushButton *makeButton(QWidget *parent, const char *name, const char *caption, int left)
{
    auto *button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(tahoma(16, true));
    button->setGeometry(left, 352, 120, 48);
    // Enter presses the focused button, as Space does.
    button->setAutoDefault(true);
    return button;
}
} // namespace

TFrmSubmit::TFrmSubmit(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("FrmSubmit"));
    setWindowTitle(QString::fromUtf8("考试确认"));
    setBorder(Border::Single, 0);
    setClientSize(461, 444);
    setFont(tahoma(11));

    Image1 = new ImageBox(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(0, 0, 459, 442);
    Image1->setPictureResource(QStringLiteral(":/tessovar/submit.png"));

    // Made in tab order: the hand-in button first.
    btnSubmit = makeButton(this, "btnSubmit", "确认提交", 96);
    btnGOON = makeButton(this, "btnGOON", "继续考试", 240);
    setTabOrder(btnSubmit, btnGOON);

    connectHandler(btnSubmit, &QPushButton::clicked, this, [this] { btnSubmitClick(); });
    connectHandler(btnGOON, &QPushButton::clicked, this, [this] { btnGOONClick(); });
}

void TFrmSubmit::FormShow()
{
    // A choice made for an earlier exam never hands in this one: closed by the
    // window manager or the keyboard, without a button, the dialog means not yet.
    isSubmit = 0;
    // Every showing opens on the hand-in button, whichever button was used last time.
    btnSubmit->setFocus();
}

void TFrmSubmit::btnSubmitClick()
{
    isSubmit = 1;
    close();
}

void TFrmSubmit::btnGOONClick()
{
    isSubmit = 0;
    close();
}
