/*
 * Sets up the wrong-question dialog. PracticeDialog supplies the form and the practice run; this
 * class adds five explanatory labels and the three strings that name the mode and select the
 * questions whose easyWrong flag is 'Y'.
 */
#include "practice/CTLXFrm.h"

#include "platform/Label.h"

TFrmCTLX *FrmCTLX = nullptr;

namespace
{

Label *makeLabel(QWidget *parent, const char *name, const char *caption, int x, int y)
{
    auto *label = new Label(QString::fromUtf8(caption), parent);
    label->setObjectName(QString::fromLatin1(name));
    // Each label runs to 16 pixels short of the 306-pixel client width at a height of 18: a label
    // at x 40 is 306 - 40 - 16 = 250 wide.
    label->setGeometry(x, y, 306 - x - 16, 18);
    return label;
}

} // namespace

TFrmCTLX::TFrmCTLX(QWidget *parent)
    : PracticeDialog(QStringLiteral("FrmCTLX"), QString::fromUtf8("错题练习"), 306, 249, parent)
{
    Label5 = makeLabel(this, "Label5", "答对的试题从将会从错题练习中自动去除！", 24, 22);
    Label1 = makeLabel(this, "Label1", "错练习试题组成：", 24, 64);
    Label2 = makeLabel(this, "Label2", "1、练习中手工设为错题的试题。", 40, 96);
    Label3 = makeLabel(this, "Label3", "2、软件自动记录练习过程中答错的试题。", 40, 124);
    Label4 = makeLabel(this, "Label4", "3、软件自动记录模拟考试中答错的试题。", 40, 152);
}

QString TFrmCTLX::testTypePrefix() const
{
    return QString::fromUtf8("错题练习");
}

// Blanks counted: two end the count statement, one ends the list statement.
QString TFrmCTLX::countStatement() const
{
    return QStringLiteral(" select count(*) as rowCount from tb_test where easyWrong='Y'  ");
}

QString TFrmCTLX::listStatement() const
{
    return QStringLiteral(" select id from tb_test where easyWrong='Y' ");
}
