#include "practice/BigImgFrm.h"

#include "platform/Connect.h"
#include "platform/ImageBox.h"

TFrmBigImg *FrmBigImg = nullptr;

TFrmBigImg::TFrmBigImg(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("FrmBigImg"));
    setWindowTitle(QString::fromUtf8("图片原图"));
    setBorder(Border::Sizeable, SystemMenu);
    setClientSize(474, 258);
    setProgramIcon();

    imgTest = new ImageBox(this);
    imgTest->setObjectName(QStringLiteral("imgTest"));
    imgTest->setGeometry(0, 0, 474, 258);
    imgTest->setStretch(false);
    setAnchors(imgTest, Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);

    connectHandler(imgTest, &ImageBox::clicked, this, [this] { imgTestClick(); });
}

void TFrmBigImg::imgTestClick()
{
    // The viewer is never the main window, so closing it only hides it.
    close();
}

void ShowFullSizePicture(const ImageBox &source)
{
    if (!source.hasPicture() || !FrmBigImg) {
        return;
    }
    // The viewer keeps this picture whatever the answering window loads next: an
    // image shares its pixels and is copied only when one side writes to them.
    const QImage picture = source.picture();
    FrmBigImg->imgTest->setPicture(picture);
    // Against the frame the window system reports; before the viewer's first
    // showing the frame is assumed, and the viewer is sized again once it is framed.
    FrmBigImg->setOuterSize(picture.width(), picture.height() + 40);
    FrmBigImg->show();
    FrmBigImg->raise();
    FrmBigImg->activateWindow();
}
