// Main window, answering: the answer is stored at once, judged, marked on the sheet, and the
// wrong-question set is kept up to date.
#include "practice/MainFrm.h"

#include "platform/ImageBox.h"
#include "platform/Label.h"
#include "platform/StringGrid.h"
#include "practice/SheetCell.h"
#include "store/SQLiteHelper.h"
#include "store/ZufPublic.h"

#include <QCheckBox>

namespace
{
bool isWrongQuestionMode(const QString &mode)
{
    return mode == QString::fromUtf8("错题练习-顺序练习") || mode == QString::fromUtf8("错题练习-随机练习");
}
} // namespace

void TFrmMain::AnswerTest(const QString &code)
{
    const QString text = sg->Cells(sg->Col(), sg->Row());
    if (text.isEmpty()) {
        return;
    }
    const CellRef cell = ReadCell(text);

    // An id that is not a plain number is stored nowhere, as a failing statement would be.
    if (IsPlainId(cell.id)) {
        RunSQL(QStringLiteral("update tb_test set userAnswer='") + code + QStringLiteral("'") +
               QStringLiteral(" where id=") + cell.id);
    }
    lblUserAnswer->setCaption(code);

    const bool right = lblAnswer->caption() == code;
    const QString mark = right ? RightMark : WrongMark;
    const QString mode = lblTestType->caption();
    sg->setCells(sg->Col(), sg->Row(),
                 IsPlainMode(mode) ? cell.id + mark : MarkedListModeCell(cell.number, mark, cell.id));
    imgCorrect->setVisible(right);
    imgWrong->setVisible(!right);

    if (right) {
        if (isWrongQuestionMode(mode)) {
            ClearEasyWrong(cell.id);
        }
        if (cbRightAutoNext->isChecked()) {
            NextTest();
        }
    } else {
        if (cbAutoSetWrong->isChecked()) {
            SetEasyWrong(cell.id);
        }
        if (cbWrongAutoNext->isChecked()) {
            NextTest();
        }
    }
}

void TFrmMain::btnAClick()
{
    AnswerTest(QStringLiteral("A"));
}

void TFrmMain::btnBClick()
{
    AnswerTest(QStringLiteral("B"));
}

void TFrmMain::btnCClick()
{
    AnswerTest(QStringLiteral("C"));
}

void TFrmMain::btnDClick()
{
    AnswerTest(QStringLiteral("D"));
}

void TFrmMain::btnCorrectClick()
{
    AnswerTest(QString::fromUtf8("对"));
}

void TFrmMain::btnWrongClick()
{
    AnswerTest(QString::fromUtf8("错"));
}

void TFrmMain::btnSaveWrongClick()
{
    SetEasyWrong(ReadCell(sg->Cells(sg->Col(), sg->Row())).id);
}
