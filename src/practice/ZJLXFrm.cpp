#include "practice/ZJLXFrm.h"

#include <QRadioButton>

TFrmZJLX *FrmZJLX = nullptr;

namespace
{

QRadioButton *makeRadioButton(QWidget *parent, const char *name, const char *caption, int y)
{
    auto *button = new QRadioButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(24, y, 281, 22);
    return button;
}

} // namespace

TFrmZJLX::TFrmZJLX(QWidget *parent)
    : PracticeDialog(QStringLiteral("FrmZJLX"), QString::fromUtf8("章节练习"), 321, 237, parent)
{
    setIconFromResource(QStringLiteral(":/tessovar/car48.png"));
    rbtn1 = makeRadioButton(this, "rbtn1", "一、道路交通安全法律、法规和规章(337题)", 22);
    rbtn2 = makeRadioButton(this, "rbtn2", "二、交通信号(269题)", 62);
    rbtn3 = makeRadioButton(this, "rbtn3", "三、安全行车、文明驾驶基础知识(187题)", 102);
    rbtn4 = makeRadioButton(this, "rbtn4", "四、机动车驾驶操作相关基础知识(109题)", 142);
    rbtn1->setChecked(true);
}

QString TFrmZJLX::testTypePrefix() const
{
    return QString::fromUtf8("章节练习");
}

void TFrmZJLX::readFilter()
{
    if (rbtn1->isChecked()) {
        zjType = QStringLiteral("1");
    }
    if (rbtn2->isChecked()) {
        zjType = QStringLiteral("2");
    }
    if (rbtn3->isChecked()) {
        zjType = QStringLiteral("3");
    }
    if (rbtn4->isChecked()) {
        zjType = QStringLiteral("4");
    }
}

// The doubled blanks are part of the texts; the chapter digit ends them with no blank after it.
QString TFrmZJLX::countStatement() const
{
    return QStringLiteral(" select count(*) as rowcount from  tb_test ") + QStringLiteral(" where bigCategory = ") +
           zjType;
}

QString TFrmZJLX::listStatement() const
{
    return QStringLiteral(" select id from tb_test  where bigCategory = ") + zjType;
}
