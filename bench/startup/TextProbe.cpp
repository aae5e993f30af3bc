// The text floor of the start-up benchmark: a Qt program that shows one window of
// the main window's client size holding one word-wrapped label of 450 Chinese
// characters in the installed CJK font, and ends once it has been painted. Unlike
// the bare window it starts the font system and draws text, which the program
// cannot do without.

#include "FirstPaint.h"

#include <QApplication>
#include <QFont>
#include <QLabel>
#include <QWidget>

// 450 characters of our own, all of them CJK, at the size of the main window's question.
static const char *const kText = "驾驶机动车上道路行驶前，驾驶人应当对车辆的安全技术性能进行认真检查，不得驾驶安全"
                                 "设施不全或者机件不符合技术标准等具有安全隐患的机动车。机动车在道路上行驶，应当按"
                                 "照规定的速度安全行驶，遇有前方车辆停车排队等候或者缓慢行驶时，不得借道超车或者占"
                                 "用对面车道，不得穿插等候的车辆。同车道行驶的机动车，后车应当与前车保持足以采取紧"
                                 "急制动措施的安全距离。夜间行驶或者在容易发生危险的路段行驶，以及遇有沙尘、冰雹、"
                                 "雨、雪、雾、结冰等气象条件时，应当降低行驶速度。机动车通过交叉路口，应当按照交通"
                                 "信号灯、交通标志、交通标线或者交通警察的指挥通过；通过没有交通信号灯、交通标志、"
                                 "交通标线或者交通警察指挥的交叉路口时，应当减速慢行，并让行人和优先通行的车辆先行"
                                 "。机动车行经人行横道时，应当减速行驶；遇行人正在通过人行横道，应当停车让行。机动"
                                 "车在高速公路上发生故障时，应当依照规定的程序处理，开启危险报警闪光灯，并在来车方"
                                 "向设置警告标志，车上人员应当迅速转移到右侧路肩上或者应急车道内，并且迅速报警。学"
                                 "车须在教练员指导下。";

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    FirstPaint::install();
    QWidget window;
    window.resize(939, 668);
    auto *label = new QLabel(QString::fromUtf8(kText), &window);
    QFont font(QStringLiteral("WenQuanYi Micro Hei"));
    font.setPixelSize(24);
    label->setFont(font);
    label->setWordWrap(true);
    label->setGeometry(20, 20, 899, 628);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    window.show();
    return app.exec();
}
