// Main window, answering: the answer is stored at once, judged, marked on the sheet, and the
// wrong-question set is kept up to date.
#include "practice/MainFrm.h"

#include "platform/Label.h"
#include "platform/StringGrid.h"
#include "practice/SheetCell.h"
#include "store/ZufPublic.h"

#include <QCheckBox>

namespace
{
bool isWrongQuestionMode(const QString &mode)
{
    // Exact match on the two wrong-question practice captions; any other mode keeps a rightly
    // answered question in the wrong set.
    return mode == QString::fromUtf8("错题练习-顺序练习") || mode == QString::fromUtf8("错题练习-随机练习");
}
} // namespace

void TFrmMain::AnswerTest(const QString &code)
{
    const std::optional<CellRef> cell = ReadSelectedCell(*sg);
    // Without a readable selected cell nothing is stored, marked or advanced.
    if (!cell) {
        return;
    }
    const bool right = recordAnswer(code, cell->id);

    const QString mark = right ? RightMark : WrongMark;
    const QString mode = lblTestType->caption();
    // Plain modes keep the id followed by the mark; List modes rebuild number, mark and id, so the
    // sheet can still split them.
    sg->setCells(sg->Col(), sg->Row(),
                 IsPlainMode(mode) ? cell->id + mark : MarkedListModeCell(cell->number, mark, cell->id));

    if (right) {
        if (isWrongQuestionMode(mode)) {
            ClearEasyWrong(cell->id);
        }
        if (cbRightAutoNext->isChecked()) {
            NextTest();
        }
    } else {
        // A wrong answer joins the wrong set only when that box is checked.
        if (cbAutoSetWrong->isChecked()) {
            SetEasyWrong(cell->id);
        }
        if (cbWrongAutoNext->isChecked()) {
            NextTest();
        }
    }
}

void TFrmMain::btnSaveWrongClick()
{
    // The current cell's id is saved whether or not the question has been answered.
    SetEasyWrong(ReadCell(sg->Cells(sg->Col(), sg->Row())).id);
}
