/*
 * Reads one row of tb_test and shows it: the question with its options, the answer buttons of its
 * kind, the stored answer and its tick or cross. Each answer button passes its code to AnswerTest,
 * which the deriving window overrides; recordAnswer then stores the code, shows it and judges it.
 * showQuestion has to run first, because recordAnswer compares the code with the lblAnswer caption
 * that showQuestion sets.
 */
#include "practice/QuestionPanel.h"

#include "platform/Connect.h"
#include "platform/ImageBox.h"
#include "platform/Label.h"
#include "practice/SheetCell.h"
#include "store/SQLiteHelper.h"

#include <QPushButton>

#include <utility>

bool QuestionRow::multipleChoice() const
{
    // Only "1" gives the A to D buttons; any other value, blank included, gives the true/false
    // pair.
    return testType == QStringLiteral("1");
}

bool QuestionRow::answered() const
{
    // A blank stored answer counts as unanswered, so showQuestion shows neither the tick nor the
    // cross.
    return !IsBlankText(userAnswer);
}

bool QuestionRow::answeredRight() const
{
    // Exact text comparison: a stored "A" against an answer "A" is right, and any difference in
    // case or spacing is wrong.
    return userAnswer == answer;
}

QString FieldText(const TSQLiteTable &table, const char *name)
{
    return table.FieldAsString(table.FieldIndex(QString::fromLatin1(name)));
}

QuestionRow ReadQuestionRow(const TSQLiteTable &table)
{
    QuestionRow row;
    row.testType = FieldText(table, "testType");
    row.question = FieldText(table, "question");
    row.optionA = FieldText(table, "optionA");
    row.optionB = FieldText(table, "optionB");
    row.optionC = FieldText(table, "optionC");
    row.optionD = FieldText(table, "optionD");
    row.answer = FieldText(table, "Answer");
    row.userAnswer = FieldText(table, "userAnswer");
    return row;
}

void QuestionPanel::btnAClick()
{
    AnswerTest(QStringLiteral("A"));
}

void QuestionPanel::btnBClick()
{
    AnswerTest(QStringLiteral("B"));
}

void QuestionPanel::btnCClick()
{
    AnswerTest(QStringLiteral("C"));
}

void QuestionPanel::btnDClick()
{
    AnswerTest(QStringLiteral("D"));
}

void QuestionPanel::btnCorrectClick()
{
    AnswerTest(QString::fromUtf8("对"));
}

void QuestionPanel::btnWrongClick()
{
    AnswerTest(QString::fromUtf8("错"));
}

void QuestionPanel::connectAnswerButtons(QObject *context)
{
    // Each of the six buttons is paired with the handler that sends its own code.
    const std::pair<QPushButton *, void (QuestionPanel::*)()> handlers[] = {
        {btnA, &QuestionPanel::btnAClick},
        {btnB, &QuestionPanel::btnBClick},
        {btnC, &QuestionPanel::btnCClick},
        {btnD, &QuestionPanel::btnDClick},
        {btnCorrect, &QuestionPanel::btnCorrectClick},
        {btnWrong, &QuestionPanel::btnWrongClick},
    };
    for (const auto &[button, handler] : handlers) {
        // Structured bindings cannot be captured before C++20, so the member pointer is copied
        // into its own capture and each lambda keeps its handler.
        connectHandler(button, &QAbstractButton::clicked, context, [this, handler = handler] { (this->*handler)(); });
    }
}

std::unique_ptr<TSQLiteTable> QuestionPanel::QueryQuestion(const QString &id)
{
    // The id is pasted into the statement text, so only a plain id is queried; any other id gives
    // null, as an id with no row does.
    if (!IsPlainId(id)) {
        return nullptr;
    }
    std::unique_ptr<TSQLiteTable> tb = QueryTable(QStringLiteral("select * from tb_test where id= ") + id);
    // A null result makes ShowTest return before anything on screen changes.
    if (tb->Count() == 0) {
        return nullptr;
    }
    return tb;
}

void QuestionPanel::clearGivenAnswer()
{
    lblUserAnswer->setCaption(QString());
    imgCorrect->hide();
    imgWrong->hide();
}

void QuestionPanel::fitQuestionText(int width, int height)
{
    lblQuestion->setWordWrap(true);
    lblQuestion->resize(width, height);
}

void QuestionPanel::showQuestion(const QString &head, const QuestionRow &row)
{
    // Each option goes on its own line after a CR, following the head and the question.
    QString text = head + row.question + QLatin1Char('\r');
    const bool multipleChoice = row.multipleChoice();
    if (multipleChoice) {
        text += QStringLiteral("A. ") + row.optionA + QLatin1Char('\r') + QStringLiteral("B. ") + row.optionB +
                QLatin1Char('\r') + QStringLiteral("C. ") + row.optionC + QLatin1Char('\r') + QStringLiteral("D. ") +
                row.optionD;
    }
    for (QPushButton *button : {btnA, btnB, btnC, btnD}) {
        button->setVisible(multipleChoice);
    }
    btnCorrect->setVisible(!multipleChoice);
    btnWrong->setVisible(!multipleChoice);

    lblQuestion->setCaption(text);
    lblAnswer->setCaption(row.answer);
    lblUserAnswer->setCaption(row.userAnswer);
    if (row.answered()) {
        showJudgement(row.answeredRight());
    }
}

void QuestionPanel::showJudgement(bool right)
{
    imgCorrect->setVisible(right);
    imgWrong->setVisible(!right);
}

bool QuestionPanel::recordAnswer(const QString &code, const QString &id)
{
    // An id that is not a plain number is stored nowhere, as a failing statement would be.
    if (IsPlainId(id)) {
        // The code is quoted into the statement; the caption and the judgement below follow even
        // when nothing is stored.
        RunSQL(QStringLiteral("update tb_test set userAnswer='") + code + QStringLiteral("'") +
               QStringLiteral(" where id=") + id);
    }
    lblUserAnswer->setCaption(code);
    // Judged against the answer caption of the question on display, not against the bank.
    const bool right = lblAnswer->caption() == code;
    showJudgement(right);
    return right;
}
