#include "practice/ZXLXFrm.h"

#include <QRadioButton>

TFrmZXLX *FrmZXLX = nullptr;

namespace
{

QRadioButton *makeRadioButton(QWidget *parent, const char *name, const char *caption, int x, int y)
{
    auto *button = new QRadioButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(x, y, 140, 22);
    return button;
}

} // namespace

TFrmZXLX::TFrmZXLX(QWidget *parent)
    : PracticeDialog(QStringLiteral("FrmZXLX"), QString::fromUtf8("专项练习"), 331, 198, parent)
{
    setIconFromResource(QStringLiteral(":/tessovar/car48.png"));
    rbtn1 = makeRadioButton(this, "rbtn1", "一、文字题(450题)", 30, 36);
    rbtn2 = makeRadioButton(this, "rbtn2", "二、图片题(452题)", 180, 36);
    rbtn3 = makeRadioButton(this, "rbtn3", "三、选择题(547题)", 30, 92);
    rbtn4 = makeRadioButton(this, "rbtn4", "四、判断题(355题)", 180, 92);
    rbtn1->setChecked(true);
}

QString TFrmZXLX::testTypePrefix() const
{
    return QString::fromUtf8("专项练习");
}

void TFrmZXLX::readFilter()
{
    if (rbtn1->isChecked()) {
        zxType = QStringLiteral(" where testCategory = 1 ");
    }
    if (rbtn2->isChecked()) {
        zxType = QStringLiteral(" where testCategory = 2 ");
    }
    if (rbtn3->isChecked()) {
        zxType = QStringLiteral(" where testType = 1 ");
    }
    if (rbtn4->isChecked()) {
        zxType = QStringLiteral(" where testType = 2 ");
    }
}

QString TFrmZXLX::countStatement() const
{
    return QStringLiteral(" select count(*) as rowcount from  tb_test ") + zxType;
}

QString TFrmZXLX::listStatement() const
{
    return QStringLiteral(" select id from tb_test ") + zxType;
}
