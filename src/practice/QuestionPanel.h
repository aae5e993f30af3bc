#pragma once

#include <QString>
#include <QtGlobal>

#include <memory>

class ImageBox;
class Label;
class QObject;
class QPushButton;
class TSQLiteTable;

// The columns of one question row that both displays read, each by its name, as text.
struct QuestionRow {
    QString testType;
    QString question;
    QString optionA;
    QString optionB;
    QString optionC;
    QString optionD;
    QString answer;
    QString userAnswer;

    // Question kind "1": options A to D; any other kind is true/false.
    bool multipleChoice() const;
    // Whether an answer is recorded: blanks and control characters alone are none.
    bool answered() const;
    // The recorded answer is right only when it equals the right one exactly.
    bool answeredRight() const;
};

// One column of the table's current row, by its name, as text.
QString FieldText(const TSQLiteTable &table, const char *name);
QuestionRow ReadQuestionRow(const TSQLiteTable &table);

// What the practice and the exam window do alike with the question on display:
// the controls they show it and take its answer with, and the steps both take on
// them. Each window makes these controls in its own layout and keeps to itself
// what it alone does around these steps.
class QuestionPanel
{
  public:
    Label *lblQuestion = nullptr;
    ImageBox *imgTest = nullptr;
    Label *lblUserAnswer = nullptr;
    ImageBox *imgCorrect = nullptr;
    ImageBox *imgWrong = nullptr;
    // The right answer of the question on display, shown or not; answers are judged against it.
    Label *lblAnswer = nullptr;
    QPushButton *btnA = nullptr;
    QPushButton *btnB = nullptr;
    QPushButton *btnC = nullptr;
    QPushButton *btnD = nullptr;
    QPushButton *btnCorrect = nullptr;
    QPushButton *btnWrong = nullptr;

    // Each answer button answers with its own code; the true/false buttons with "对" and "错".
    void btnAClick();
    void btnBClick();
    void btnCClick();
    void btnDClick();
    void btnCorrectClick();
    void btnWrongClick();

    // Records, judges and marks the answer for the question of the sheet's selected cell.
    virtual void AnswerTest(const QString &code) = 0;

  protected:
    QuestionPanel() = default;
    ~QuestionPanel() = default;
    Q_DISABLE_COPY_MOVE(QuestionPanel)

    // The answer buttons' clicks reach their handlers while the context lives.
    void connectAnswerButtons(QObject *context);

    // The row of the question with that id; none when the id is not a plain number
    // (it could change what the query does) or the bank has no such question.
    static std::unique_ptr<TSQLiteTable> QueryQuestion(const QString &id);
    // No answer on screen: the given code empty, neither tick nor cross.
    void clearGivenAnswer();
    // The question text wraps inside that size; its place stays.
    void fitQuestionText(int width, int height);
    // The text (head, the question and a carriage return, then the four option lines
    // of a multiple-choice question), the answer buttons of its kind, its right and
    // its recorded answer, and the tick or the cross of a recorded answer.
    void showQuestion(const QString &head, const QuestionRow &row);
    void showJudgement(bool right);
    // Stores the answer for the question of that id, shows it as given and judges it
    // against the right answer on display; true when it is right.
    bool recordAnswer(const QString &code, const QString &id);
};
