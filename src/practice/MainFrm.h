#pragma once

#include "platform/Form.h"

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
class TFrmMain final : public Form
{
    Q_OBJECT
    Q_DISABLE_COPY_MOVE(TFrmMain)
public:
    explicit TFrmMain(QWidget *parent = nullptr);
    ~TFrmMain() override;

    // Header
    ImageBox *Image1;
    Label *lblName;
    Label *Label2;
    Label *lblUrl;
    Label *lblTips;
    QFrame *Bevel1;
    QFrame *Bevel2;
    QFrame *Bevel3;
    // Left column
    Label *lblTimeout;
    QToolButton *sbtnSXLX;
    QToolButton *sbtnSJLX;
    QToolButton *sbtnZJLX;
    QToolButton *sbtnZXLX;
    QToolButton *sbtnCTLX;
    QToolButton *sbtnQZMN;
    QToolButton *sbtnAbout;
    // Work area
    Label *lblTiku;
    Label *lblTestType;
    Label *lblQuestion;
    ImageBox *imgTest;
    QPushButton *btnSaveWrong;
    QPushButton *btnShowCorrectAnswer;
    QPushButton *btnPre;
    QPushButton *btnNext;
    QPushButton *btnA;
    QPushButton *btnB;
    QPushButton *btnC;
    QPushButton *btnD;
    QPushButton *btnCorrect;
    QPushButton *btnWrong;
    Label *Label8;
    Label *lblUserAnswer;
    ImageBox *imgCorrect;
    ImageBox *imgWrong;
    Label *lblCorrectAnswerCaption;
    Label *lblAnswer;
    Label *lblAutoNext;
    QComboBox *cbAutoNext;
    QCheckBox *cbAutoSetWrong;
    QCheckBox *cbRightAutoNext;
    QCheckBox *cbWrongAutoNext;
    StringGrid *sg;
    Timer *tmTimeout;
    Timer *tmAutoNext;

    // Handlers
    void FormCreate();
    void sgDrawCell(QPainter &painter, int col, int row, const QRect &rect, int state);
    void sgSelectCell(int col, int row, bool &canSelect);
    void btnShowCorrectAnswerClick();
    void btnAClick();
    void btnBClick();
    void btnCClick();
    void btnDClick();
    void btnCorrectClick();
    void btnWrongClick();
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
    void AnswerTest(const QString &code);
    void NextTest();

protected:
    void FormShow() override;
    void FormResize() override;

private:
    void createControls();
    void connectHandlers();
    // Starts a List mode from a practice dialog's selection.
    void startListMode(PracticeDialog &dialog);
};

extern TFrmMain *FrmMain;
