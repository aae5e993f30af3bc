// Exam window, "驾驶理论考试系统【小车类 （科目一）】"; opened by the exam notice's "确定" button.
#pragma once

#include "platform/Form.h"
#include "practice/QuestionPanel.h"

#include <QString>

class ImageBox;
class Label;
class QGroupBox;
class QPainter;
class QPushButton;
class StringGrid;
class Timer;

// The exam window: one mock exam of 100 questions drawn at random, answered under a
// 45-minute countdown, handed in or timed out, and graded. Every showing is a new
// exam. Its state lives in its controls: the sheet's selected cell is the question
// on display, lblAnswer holds that question's right answer, lblTimeout the time left.
class TFrmQZMN2 final : public Form, public QuestionPanel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmQZMN2)
  public:
    explicit TFrmQZMN2(QWidget *parent = nullptr);

    // Exam seat, candidate and time left.
    QGroupBox *GroupBox1 = nullptr;
    Label *Label3 = nullptr;
    QGroupBox *GroupBox2 = nullptr;
    ImageBox *Image1 = nullptr;
    Label *Label4 = nullptr;
    Label *Label5 = nullptr;
    Label *Label6 = nullptr;
    Label *Label7 = nullptr;
    Label *Label8 = nullptr;
    QGroupBox *GroupBox3 = nullptr;
    Label *lblTimeout = nullptr;
    QGroupBox *GroupBox5 = nullptr;
    Label *lblTestType = nullptr;
    // The question area; the question, its answer buttons and answers are the QuestionPanel's.
    QGroupBox *gb = nullptr;
    Label *Label1 = nullptr;
    Label *lblAnswerCaption = nullptr;
    Label *lblSelect = nullptr;
    // The answer sheet and the moves.
    QGroupBox *GroupBox6 = nullptr;
    StringGrid *sg = nullptr;
    QPushButton *btnPre = nullptr;
    QPushButton *btnNext = nullptr;
    QPushButton *btnSubmit = nullptr;
    Timer *tmTimeout = nullptr;

    // Handlers
    void sgSelectCell(int col, int row, bool &canSelect);
    void sgDrawCell(QPainter &painter, int col, int row, const QRect &rect, int state);
    void imgTestClick();
    void btnPreClick();
    void btnNextClick();
    void btnSubmitClick();
    void tmTimeoutTimer();

    // Private in spirit, open so the tests and benchmarks can drive each step.
    void LocateTest(const QString &n);
    void ShowTest(const QString &number, const QString &id);
    void AnswerTest(const QString &answer) override;
    void SubmitExam();

  protected:
    void FormShow() override;

  private:
    void createControls();
    void connectHandlers();
    void startCountdown();
    void stopCountdown();
    // Fills the sheet with a new draw; the cells beyond a short draw stay empty.
    void fillSheet();
};

extern TFrmQZMN2 *FrmQZMN2;
