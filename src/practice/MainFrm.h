// The main window, "Varnel软件 - 2013最新Quendris": answer sheet, question and practice buttons; opened at start-up.
#pragma once

#include "platform/Form.h"
#include "practice/QuestionPanel.h"

#include <QString>

class Label;
class QCheckBox;
class QComboBox;
class QFrame;
class QLabel;
class QPushButton;
class QToolButton;
class StringGrid;
class Timer;
class ImageBox;
class PracticeDialog;

// The question-bank caption of the header.
extern const QString TikuCaption;

// The practice trainer: mode buttons, the question on display, the answer
// controls, auto-advance, the answer sheet and the elapsed-time clock. Its state
// lives in its controls: the practice mode is lblTestType's caption, the right and
// the given answer are label captions, the sequence of questions is the sheet's cells.
class TFrmMain final : public Form, public QuestionPanel
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmMain)
  public:
    explicit TFrmMain(QWidget *parent = nullptr);
    ~TFrmMain() override;

    // Header
    ImageBox *Image1 = nullptr;
    Label *lblName = nullptr;
    Label *Label2 = nullptr;
    Label *lblUrl = nullptr;
    Label *lblTips = nullptr;
    QFrame *Bevel1 = nullptr;
    QFrame *Bevel2 = nullptr;
    QFrame *Bevel3 = nullptr;
    // Left column
    Label *lblTimeout = nullptr;
    QToolButton *sbtnSXLX = nullptr;
    QToolButton *sbtnSJLX = nullptr;
    QToolButton *sbtnZJLX = nullptr;
    QToolButton *sbtnZXLX = nullptr;
    QToolButton *sbtnCTLX = nullptr;
    QToolButton *sbtnQZMN = nullptr;
    QToolButton *sbtnAbout = nullptr;
    // Work area; the question, its answer buttons and answers are the QuestionPanel's.
    Label *lblTiku = nullptr;
    Label *lblTestType = nullptr;
    QPushButton *btnSaveWrong = nullptr;
    QPushButton *btnShowCorrectAnswer = nullptr;
    QPushButton *btnPre = nullptr;
    QPushButton *btnNext = nullptr;
    Label *Label8 = nullptr;
    Label *lblCorrectAnswerCaption = nullptr;
    Label *lblAutoNext = nullptr;
    QComboBox *cbAutoNext = nullptr;
    QCheckBox *cbAutoSetWrong = nullptr;
    QCheckBox *cbRightAutoNext = nullptr;
    QCheckBox *cbWrongAutoNext = nullptr;
    StringGrid *sg = nullptr;
    Timer *tmTimeout = nullptr;
    Timer *tmAutoNext = nullptr;

    // Handlers
    void sgDrawCell(QPainter &painter, int col, int row, const QRect &rect, int state);
    // Whether sgDrawCell paints the whole cell (a marked one) over the grid's own drawing.
    bool sgCoversCell(int col, int row) const;
    void sgSelectCell(int col, int row, bool &canSelect);
    void btnShowCorrectAnswerClick();
    void btnSaveWrongClick();
    void btnPreClick();
    void btnNextClick();
    void cbAutoNextChange();
    void tmAutoNextTimer();
    void sbtnSXLXClick();
    void sbtnSJLXClick();
    void sbtnZJLXClick();
    void sbtnZXLXClick();
    void sbtnCTLXClick();
    void imgTestClick();
    void sbtnAboutClick();
    void sbtnQZMNClick();
    void tmTimeoutTimer();
    void lblNameClick();
    void lblUrlClick();

    // The sheet, the display, answering and moving; private in spirit, open so the
    // tests and benchmarks can drive each step on its own.
    void InitGrid(int n);
    void ResizeGrid();
    void LocateTest(const QString &n);
    void LoadTestList(const QString &sql, const QString &count);
    void ShowTest(const QString &number, const QString &id);
    void AnswerTest(const QString &code) override;
    void NextTest();

  protected:
    void FormShow() override;
    void FormResize() override;

  private:
    void createControls();
    // Next (+1) and Previous (-1): the steps the two moves share.
    void moveBy(int step);
    void connectHandlers();
    // Starts a List mode from a practice dialog's selection.
    void startListMode(PracticeDialog &dialog);
};

extern TFrmMain *FrmMain;
