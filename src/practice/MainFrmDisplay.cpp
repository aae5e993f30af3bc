// Main window, showing one question: its text and options, the answer buttons of its kind, the
// recorded answer with its tick or cross, the right answer and the picture.
#include "practice/MainFrm.h"

#include "platform/ImageBox.h"
#include "platform/Label.h"
#include "practice/QuestionPicture.h"
#include "practice/SheetCell.h"
#include "store/SQLiteHelper.h"

#include <QPushButton>

void TFrmMain::ShowTest(const QString &number, const QString &id)
{
    // An id that is not a plain number could change what the query does; it is
    // taken as the id of no question.
    if (!IsPlainId(id)) {
        return;
    }
    const std::unique_ptr<TSQLiteTable> tb = QueryTable(QStringLiteral("select * from tb_test where id= ") + id);
    if (tb->Count() == 0) {
        return;
    }
    lblUserAnswer->setCaption(QString());
    imgCorrect->hide();
    imgWrong->hide();

    lblQuestion->setWordWrap(true);
    const QSize outer = outerSize();
    lblQuestion->resize(outer.width() - 170, outer.height() - 340);

    const auto field = [&tb](const char *name) { return tb->FieldAsString(tb->FieldIndex(QString::fromLatin1(name))); };
    const QString testType = field("testType");
    const QString testCategory = field("testCategory");
    const QString question = field("question");
    const QString optionA = field("optionA");
    const QString optionB = field("optionB");
    const QString optionC = field("optionC");
    const QString optionD = field("optionD");
    const QString answer = field("Answer");
    const QString userAnswer = field("userAnswer");
    const QString frequency = field("frequency");

    QString text = number + QString::fromUtf8(".(频率") + frequency + QLatin1Char(')') + question + QLatin1Char('\r');
    const bool multipleChoice = testType == QStringLiteral("1");
    if (multipleChoice) {
        text += QStringLiteral("A. ") + optionA + QLatin1Char('\r') + QStringLiteral("B. ") + optionB +
                QLatin1Char('\r') + QStringLiteral("C. ") + optionC + QLatin1Char('\r') + QStringLiteral("D. ") +
                optionD;
    }
    for (QPushButton *button : {btnA, btnB, btnC, btnD}) {
        button->setVisible(multipleChoice);
    }
    btnCorrect->setVisible(!multipleChoice);
    btnWrong->setVisible(!multipleChoice);

    lblQuestion->setCaption(text);
    lblAnswer->setCaption(answer);
    lblUserAnswer->setCaption(userAnswer);

    if (!IsBlankText(userAnswer)) {
        const bool right = userAnswer == answer;
        imgCorrect->setVisible(right);
        imgWrong->setVisible(!right);
    }

    ShowQuestionPicture(*imgTest, testCategory, *tb);
}

void TFrmMain::btnShowCorrectAnswerClick()
{
    const bool show = btnShowCorrectAnswer->text() == QString::fromUtf8("显示答案");
    btnShowCorrectAnswer->setText(show ? QString::fromUtf8("隐藏答案") : QString::fromUtf8("显示答案"));
    lblCorrectAnswerCaption->setVisible(show);
    lblAnswer->setVisible(show);
}
