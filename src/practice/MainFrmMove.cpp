// Main window, moving between questions: Next, Previous and the timed auto-advance.
#include "practice/MainFrm.h"

#include "platform/Label.h"
#include "platform/Random.h"
#include "platform/StringGrid.h"
#include "platform/Timer.h"
#include "practice/SheetCell.h"

#include <QComboBox>

void TFrmMain::moveBy(int step)
{
    clearGivenAnswer();

    const QString text = sg->Cells(sg->Col(), sg->Row());
    if (IsBlankText(text)) {
        LocateTest(QStringLiteral("1"));
        return;
    }
    const QString mode = lblTestType->caption();
    const QString unmarked = DeleteAnswerMark(text);
    QString number = unmarked;
    QString id = unmarked;
    int target = 1;
    if (mode == SequentialMode) {
        target = std::max(1, StrToInt(unmarked) + step);
    } else if (mode == RandomMode) {
        target = RandomRange(1, kBankSize);
    } else if (unmarked.contains(QLatin1Char(','))) {
        const QStringList items = SplitCellItems(unmarked);
        number = items.value(0);
        id = items.value(1);
        target = std::max(1, StrToInt(number) + step);
        // After the last question of a sheet whose last row is full there is no
        // cell to stop on; the move goes round to question 1, as it does from the
        // blank cell after the last question of any other sheet.
        if (target > sg->RowCount() * kSheetColumns) {
            target = 1;
        }
    }
    // A plain cell under a List-mode caption carries no id to read; such a sheet
    // starts again at question 1.

    const int col = (target - 1) % kSheetColumns;
    const int row = (target - 1) / kSheetColumns;
    if (col == sg->Col() && row == sg->Row()) {
        // The grid raises no selection for the current cell: the question is shown
        // again from the bank.
        if (mode == RandomMode) {
            ShowTest(QString::number(target), QString::number(target));
        } else {
            const CellRef current = IsPlainMode(mode) ? CellRef{unmarked, unmarked} : ReadCell(text);
            ShowTest(current.number, current.id);
        }
    } else {
        LocateTest(QString::number(target));
    }

    if (cbAutoNext->currentIndex() != 0) {
        lblAutoNext->setCaption(QString::number(cbAutoNext->currentIndex() + 2));
    }
}

void TFrmMain::NextTest()
{
    moveBy(+1);
}

void TFrmMain::btnNextClick()
{
    NextTest();
}

void TFrmMain::btnPreClick()
{
    moveBy(-1);
}

void TFrmMain::cbAutoNextChange()
{
    const int index = cbAutoNext->currentIndex();
    if (index == 0) {
        tmAutoNext->setInterval(0);
        lblAutoNext->hide();
        return;
    }
    lblAutoNext->setCaption(QString::number(index + 2));
    lblAutoNext->show();
    tmAutoNext->setInterval(1000);
}

void TFrmMain::tmAutoNextTimer()
{
    const int value = StrToInt(lblAutoNext->caption());
    lblAutoNext->setCaption(QString::number(value - 1));
    if (value != 0) {
        return;
    }
    // The countdown starts again at N even when the move ends in an error, so it
    // never runs on below zero.
    struct Restart {
        TFrmMain *form;
        ~Restart()
        {
            form->lblAutoNext->setCaption(QString::number(form->cbAutoNext->currentIndex() + 2));
        }
    } restart{this};
    NextTest();
}
