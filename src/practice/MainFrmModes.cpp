// Main window, starting a practice: the first showing, sequential and random practice over the
// whole bank, and the three List modes chosen through their dialogs.
#include "practice/MainFrm.h"

#include "platform/Label.h"
#include "platform/Random.h"
#include "practice/CTLXFrm.h"
#include "practice/PracticeDialog.h"
#include "practice/SheetCell.h"
#include "practice/ZJLXFrm.h"
#include "practice/ZXLXFrm.h"
#include "store/ZufPublic.h"

void TFrmMain::FormShow()
{
    InitGrid(kBankSize);
    lblUserAnswer->setCaption(QString());
    lblCorrectAnswerCaption->hide();
    lblAnswer->hide();
    ClearUserAnswers();
    lblTestType->setCaption(SequentialMode);
    ShowTest(QStringLiteral("1"), QStringLiteral("1"));
}

void TFrmMain::sbtnSXLXClick()
{
    lblTestType->setCaption(SequentialMode);
    InitGrid(kBankSize);
    ClearUserAnswers();
    ShowTest(QStringLiteral("1"), QStringLiteral("1"));
    LocateTest(QStringLiteral("1"));
}

void TFrmMain::sbtnSJLXClick()
{
    lblTestType->setCaption(RandomMode);
    InitGrid(kBankSize);
    ClearUserAnswers();
    const QString r = QString::number(RandomRange(1, kBankSize));
    ShowTest(r, r);
    LocateTest(r);
}

void TFrmMain::startListMode(PracticeDialog &dialog)
{
    dialog.showModal();
    // A showing that ended without a choice, or whose count query failed (its error
    // box has been shown), leaves the practice on screen as it was.
    if (!dialog.choiceMade()) {
        return;
    }
    ClearUserAnswers();
    lblTestType->setCaption(dialog.TestType);
    LoadTestList(dialog.SQL, dialog.rowCount);
}

void TFrmMain::sbtnZJLXClick()
{
    startListMode(*FrmZJLX);
}

void TFrmMain::sbtnZXLXClick()
{
    startListMode(*FrmZXLX);
}

void TFrmMain::sbtnCTLXClick()
{
    startListMode(*FrmCTLX);
}
