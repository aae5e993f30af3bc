// Main window, showing one question: its text and options, the answer buttons of its kind, the
// recorded answer with its tick or cross, the right answer and the picture.
#include "practice/MainFrm.h"

#include "platform/Label.h"
#include "practice/QuestionPicture.h"
#include "store/SQLiteTable.h"

#include <QPushButton>

void TFrmMain::ShowTest(const QString &number, const QString &id)
{
    const std::unique_ptr<TSQLiteTable> tb = QueryQuestion(id);
    if (!tb) {
        return;
    }
    clearGivenAnswer();
    // The text takes the window's outer size less the rest of the layout, afresh for
    // each question, so that it follows a maximised window.
    const QSize outer = outerSize();
    fitQuestionText(outer.width() - 170, outer.height() - 340);

    const QuestionRow row = ReadQuestionRow(*tb);
    const QString testCategory = FieldText(*tb, "testCategory");
    const QString frequency = FieldText(*tb, "frequency");
    showQuestion(number + QString::fromUtf8(".(频率") + frequency + QLatin1Char(')'), row);

    ShowQuestionPicture(*imgTest, testCategory, *tb);
}

void TFrmMain::btnShowCorrectAnswerClick()
{
    const bool show = btnShowCorrectAnswer->text() == QString::fromUtf8("显示答案");
    btnShowCorrectAnswer->setText(show ? QString::fromUtf8("隐藏答案") : QString::fromUtf8("显示答案"));
    lblCorrectAnswerCaption->setVisible(show);
    lblAnswer->setVisible(show);
}
