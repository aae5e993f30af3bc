/*
 * Builds the about box in code: a fixed single-border form with a logo banner and two self-sizing
 * labels. A click on the banner goes to imgLogoClick, which opens the site root through the shell.
 */
#include "practice/AboutFrm.h"

#include "platform/Connect.h"
#include "platform/ImageBox.h"
#include "platform/Label.h"
#include "platform/Look.h"
#include "platform/Shell.h"

// Stays null until the form is created; the main window dereferences it without a check when its
// about button is clicked.
TFrmAbout *FrmAbout = nullptr;

namespace
{

// The root of the maker's site: no path and no trailing "/".
const QString kSiteRoot = QStringLiteral("http://www.varnel.example");

Label *makeLabel(QWidget *parent, const char *name, const QString &caption, int x, int y)
{
    auto *label = new Label(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->move(x, y);
    // With auto size the label fits its caption, so only a position is given and no width or
    // height.
    label->setAutoSize(true);
    return label;
}

} // namespace

TFrmAbout::TFrmAbout(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("FrmAbout"));
    setWindowTitle(QString::fromUtf8("Version Information"));
    setBorder(Border::Single, SystemMenu);
    setClientSize(354, 238);
    setProgramIcon();
    setFont(tahoma(11));

    // The banner is wider than the client area; its right edge is cut off.
    imgLogo = new ImageBox(this);
    imgLogo->setObjectName(QStringLiteral("imgLogo"));
    // At 360 pixels wide the banner runs 6 pixels past the 354-pixel client area.
    imgLogo->setGeometry(0, 0, 360, 90);
    imgLogo->setPictureResource(QStringLiteral(":/tessovar/logo.png"));
    lblVersion = makeLabel(this, "lblVersion", QString::fromUtf8("最新版本:  2.2"), 20, 149);
    lblLastUpdated = makeLabel(this, "lblLastUpdated", QString::fromUtf8("更新时间: 14/06/2013"), 20, 173);

    connectHandler(imgLogo, &ImageBox::clicked, this, [this] { imgLogoClick(); });
}

void TFrmAbout::imgLogoClick()
{
    openUrl(kSiteRoot);
}
