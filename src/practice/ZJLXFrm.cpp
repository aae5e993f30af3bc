#include "practice/ZJLXFrm.h"

TFrmZJLX *FrmZJLX = nullptr;

namespace
{

// The chapters stand in one column, each for its own number.
FourChoiceDialog::Choice chapter(int n, const char *caption)
{
    return {caption, QRect(24, 22 + 40 * (n - 1), 281, 22), QString::number(n)};
}

} // namespace

// The doubled blanks are part of the statements, and the chapter digit ends them
// with no blank after it.
TFrmZJLX::TFrmZJLX(QWidget *parent)
    : FourChoiceDialog(
          QStringLiteral("FrmZJLX"),
          {"章节练习",
           {321, 237},
           {chapter(1, "一、道路交通安全法律、法规和规章(337题)"), chapter(2, "二、交通信号(269题)"),
            chapter(3, "三、安全行车、文明驾驶基础知识(187题)"), chapter(4, "四、机动车驾驶操作相关基础知识(109题)")},
           QStringLiteral(" select count(*) as rowcount from  tb_test ") + QStringLiteral(" where bigCategory = "),
           QStringLiteral(" select id from tb_test  where bigCategory = ")},
          parent)
{
}
