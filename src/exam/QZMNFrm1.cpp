#include "exam/QZMNFrm1.h"

#include "exam/QZMNFrm2.h"
#include "platform/Connect.h"
#include "platform/ImageBox.h"
#include "platform/Look.h"

#include <QPainter>
#include <QPushButton>

#include <cmath>

TFrmQZMN1 *FrmQZMN1 = nullptr;

namespace
{
// A picture drawn at its natural size in the middle of the control, never
// stretched; whatever does not fit is cut off evenly on both sides.
class CentredImage final : public ImageBox
{
  public:
    using ImageBox::ImageBox;

  protected:
    void paintEvent(QPaintEvent *) override
    {
        if (!hasPicture()) {
            return;
        }
        QPainter painter(this);
        const QSize size = picture().size();
        painter.drawImage(QPoint((width() - size.width()) / 2, (height() - size.height()) / 2), picture());
    }
};

// Nearest integer, an exact half going to the even neighbour.
int roundHalfEven(double value)
{
    return static_cast<int>(std::nearbyint(value));
}
} // namespace

TFrmQZMN1::TFrmQZMN1(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("FrmQZMN1"));
    setWindowTitle(QString::fromUtf8("驾驶理论考试系统"));
    setBorder(Border::Single, SystemMenu | Minimize | Maximize);
    setClientSize(856, 657);
    setProgramIcon();
    setFont(tahoma(11));

    Image1 = new CentredImage(this);
    Image1->setObjectName(QStringLiteral("Image1"));
    Image1->setGeometry(24, 16, 856 - 24 - 26, 657 - 16 - 27);
    Image1->setPictureResource(QStringLiteral(":/tessovar/notice.png"));
    setAnchors(Image1, Anchors::Left | Anchors::Top | Anchors::Right | Anchors::Bottom);

    btnOK = new QPushButton(QString::fromUtf8("确定"), this);
    btnOK->setObjectName(QStringLiteral("btnOK"));
    btnOK->setFont(tahoma(16, true));
    btnOK->resize(89, 33);
    // Enter presses it, as Space does.
    btnOK->setAutoDefault(true);
    connectHandler(btnOK, &QPushButton::clicked, this, [this] { btnOKClick(); });
}

void TFrmQZMN1::FormShow()
{
    // Every opening is maximised; placing a window at its first showing would
    // otherwise leave it at the maximised size but no longer maximised.
    setWindowState((windowState() & ~Qt::WindowMinimized) | Qt::WindowMaximized);
    btnOK->setFocus();
}

void TFrmQZMN1::FormResize()
{
    if (!btnOK) {
        return; // sized before its controls were made
    }
    // From the outer size, frame and caption bar included, so the button keeps its
    // place beside the middle of the picture, in the band under the candidate's name.
    const QSize outer = outerSize();
    btnOK->move(roundHalfEven(outer.width() / 2.0) + 70, btnOK->y());
    btnOK->move(btnOK->x(), roundHalfEven(outer.height() / 2.0) + 35);
}

void TFrmQZMN1::btnOKClick()
{
    FrmQZMN2->showModal();
}
