/*
 * Sets up the special-topic dialog on FourChoiceDialog: four choices in a two-by-two grid, each
 * with its caption, place and a where clause as its filter, plus count and id queries over tb_test
 * that carry no filter of their own.
 */
#include "practice/ZXLXFrm.h"

// Starts empty; nothing in this file sets it.
TFrmZXLX *FrmZXLX = nullptr;

// Two by two: text-only and picture questions above, multiple-choice and true/false below.
TFrmZXLX::TFrmZXLX(QWidget *parent)
    : FourChoiceDialog(QStringLiteral("FrmZXLX"),
                       {"专项练习",
                        {331, 198},
                        {{
                            {"一、文字题(450题)", {30, 36, 140, 22}, QStringLiteral(" where testCategory = 1 ")},
                            {"二、图片题(452题)", {180, 36, 140, 22}, QStringLiteral(" where testCategory = 2 ")},
                            {"三、选择题(547题)", {30, 92, 140, 22}, QStringLiteral(" where testType = 1 ")},
                            {"四、判断题(355题)", {180, 92, 140, 22}, QStringLiteral(" where testType = 2 ")},
                        }},
                        QStringLiteral(" select count(*) as rowcount from  tb_test "),
                        QStringLiteral(" select id from tb_test ")},
                       parent)
{
}
