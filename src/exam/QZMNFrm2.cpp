// The exam window: its controls, the start of an exam, the answer sheet, the
// question display and the moves between questions.
#include "exam/QZMNFrm2.h"

#include "exam/ExamCell.h"
#include "platform/Connect.h"
#include "platform/ImageBox.h"
#include "platform/Label.h"
#include "platform/Look.h"
#include "platform/StringGrid.h"
#include "platform/Timer.h"
#include "practice/BigImgFrm.h"
#include "practice/QuestionPicture.h"
#include "practice/SheetCell.h"
#include "store/SQLiteHelper.h"
#include "store/ZufPublic.h"

#include <QGroupBox>
#include <QPainter>
#include <QPushButton>

TFrmQZMN2 *FrmQZMN2 = nullptr;

namespace
{

const int kRows = 5;
const int kQuestions = kSheetColumns * kRows;
const QColor kButtonFace(240, 240, 240);
const QColor kRightGreen(0, 128, 0);
const QColor kWrongRed(255, 0, 0);

QString u(const char *text)
{
    return QString::fromUtf8(text);
}

QGroupBox *makeGroupBox(QWidget *parent, const char *name, const QString &caption, int x, int y, int w, int h)
{
    auto *box = new QGroupBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setFont(tahoma(11));
    setTextColor(box, Qt::black);
    box->setGeometry(x, y, w, h);
    return box;
}

// A label that sizes itself to its caption, from the window's first showing or drawing on.
Label *makeLabel(QWidget *parent, const char *name, const QString &caption, int x, int y, const QFont &font,
                 const QColor &color = Qt::black)
{
    auto *label = new Label(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    setTextColor(label, color);
    label->move(x, y);
    label->setAutoSize(true);
    return label;
}

ImageBox *makeImage(QWidget *parent, const char *name, int x, int y, int w, int h)
{
    auto *image = new ImageBox(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setGeometry(x, y, w, h);
    return image;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, int x, int y, int w, int h,
                        const QFont &font)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(font);
    setTextColor(button, Qt::black);
    button->setGeometry(x, y, w, h);
    // Enter presses the focused button, as Space does.
    button->setAutoDefault(true);
    return button;
}

} // namespace

TFrmQZMN2::TFrmQZMN2(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("FrmQZMN2"));
    setWindowTitle(u("驾驶理论考试系统【小车类 （科目一）】"));
    setBorder(Border::Single, SystemMenu);
    setClientSize(1004, 658);
    setProgramIcon();
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, kButtonFace);
    setPalette(palette);
    setFont(tahoma(11));

    createControls();
    connectHandlers();
}

void TFrmQZMN2::createControls()
{
    // Exam seat.
    GroupBox1 = makeGroupBox(this, "GroupBox1", u("Varnel软件"), 8, 8, 125, 57);
    Label3 = makeLabel(GroupBox1, "Label3", u("第01考台"), 32, 26, tahoma(13));

    // Candidate: the brand logo where a photo would be, and the details.
    GroupBox2 = makeGroupBox(this, "GroupBox2", u("考生信息"), 8, 75, 125, 272);
    Image1 = makeImage(GroupBox2, "Image1", 9, 27, 105, 121);
    Image1->setPictureResource(QStringLiteral(":/tessovar/brand.png"));
    const char *details[][2] = {
        {"Label4", "考生姓名:  Varnel软件"}, {"Label5", "性      别:  X"},   {"Label6", "考试科目:  X X X"},
        {"Label7", "考试车型:  X X"},        {"Label8", "考试原因:  X X X"},
    };
    Label **detailLabels[] = {&Label4, &Label5, &Label6, &Label7, &Label8};
    for (int i = 0; i < 5; ++i) {
        *detailLabels[i] = makeLabel(GroupBox2, details[i][0], u(details[i][1]), 2, 158 + 22 * i, tahoma(12));
    }

    // Time left.
    GroupBox3 = makeGroupBox(this, "GroupBox3", u("剩余时间"), 8, 356, 125, 57);
    lblTimeout = makeLabel(GroupBox3, "lblTimeout", QStringLiteral("45:00"), 32, 21, tahoma(20, true), kWrongRed);

    // The hint of the question's kind.
    GroupBox5 = makeGroupBox(this, "GroupBox5", u("提示信息"), 141, 356, 364, 57);
    lblTestType = makeLabel(GroupBox5, "lblTestType", QString(), 14, 26, tahoma(11));

    // The question area; the picture lies over the text where the two meet.
    gb = makeGroupBox(this, "gb", u("考试题目"), 139, 8, 857, 337);
    lblQuestion = makeLabel(gb, "lblQuestion", QString(), 12, 17, tahoma(24, true));
    // The question wraps inside the size ShowTest gives it.
    lblQuestion->setAutoSize(false);
    lblQuestion->setWordWrap(true);
    lblQuestion->resize(833, 260);
    imgTest = makeImage(gb, "imgTest", 497, 67, 352, 198);
    Label1 = makeLabel(gb, "Label1", u("您的答案:"), 10, 302, tahoma(19, true));
    lblUserAnswer = makeLabel(gb, "lblUserAnswer", QString(), 106, 301, tahoma(20, true));
    imgCorrect = makeImage(gb, "imgCorrect", 129, 301, 24, 24);
    imgCorrect->setPictureResource(QStringLiteral(":/tessovar/tick.png"));
    imgCorrect->setStretch(true);
    imgCorrect->hide();
    imgWrong = makeImage(gb, "imgWrong", 129, 301, 24, 24);
    imgWrong->setPictureResource(QStringLiteral(":/tessovar/cross.png"));
    imgWrong->setStretch(true);
    imgWrong->hide();
    lblAnswerCaption = makeLabel(gb, "lblAnswerCaption", u("正确答案:"), 226, 301, tahoma(19, true));
    lblAnswerCaption->hide();
    lblAnswer = makeLabel(gb, "lblAnswer", QString(), 322, 300, tahoma(20, true));
    lblAnswer->hide();
    lblSelect = makeLabel(gb, "lblSelect", u("选择:"), 554, 301, tahoma(19, true));
    const QFont answerFont = tahoma(16, true);
    btnA = makeButton(gb, "btnA", QStringLiteral("A"), 610, 285, 55, 40, answerFont);
    btnB = makeButton(gb, "btnB", QStringLiteral("B"), 671, 285, 55, 40, answerFont);
    btnC = makeButton(gb, "btnC", QStringLiteral("C"), 732, 285, 55, 40, answerFont);
    btnD = makeButton(gb, "btnD", QStringLiteral("D"), 793, 285, 55, 40, answerFont);
    // The true/false buttons over C and D; "X" is the Latin letter, not the mark "×".
    btnCorrect = makeButton(gb, "btnCorrect", RightMark, 732, 285, 55, 40, answerFont);
    btnWrong = makeButton(gb, "btnWrong", QStringLiteral("X"), 794, 285, 55, 40, answerFont);

    // The answer sheet: 100 cells, all in view.
    GroupBox6 = makeGroupBox(this, "GroupBox6", u("答题信息"), 8, 419, 988, 231);
    sg = new StringGrid(GroupBox6);
    sg->setObjectName(QStringLiteral("sg"));
    sg->setGeometry(11, 18, 965, 205);
    sg->setColCount(kSheetColumns);
    sg->setRowCount(kRows);
    sg->setDefaultColWidth(46);
    sg->setDefaultRowHeight(38);
    sg->setGridLines(true);
    sg->setGridLineWidth(2);
    sg->setDrawFocusSelected(true);
    // The exam sheet is one control among the others: Tab leaves it without
    // moving to another question.
    sg->setTabsBetweenCells(false);
    sg->setColor(kButtonFace);
    sg->setTextColor(Qt::black);
    sg->setFont(tahoma(16, true));
    sg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
    sg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    btnPre = makeButton(this, "btnPre", u("上一题"), 698, 362, 80, 45, tahoma(11));
    btnNext = makeButton(this, "btnNext", u("下一题"), 802, 362, 80, 45, tahoma(11));
    btnSubmit = makeButton(this, "btnSubmit", u("交卷"), 907, 362, 80, 45, tahoma(11));

    tmTimeout = new Timer(this);
    tmTimeout->setObjectName(QStringLiteral("tmTimeout"));
    // Stopped until the first exam starts it.
    tmTimeout->setEnabled(false);
    tmTimeout->setInterval(1000);
}

void TFrmQZMN2::connectHandlers()
{
    sg->OnSelectCell = [this](int col, int row, bool &canSelect) { sgSelectCell(col, row, canSelect); };
    sg->OnDrawCell = [this](QPainter &painter, int col, int row, const QRect &rect, int state) {
        sgDrawCell(painter, col, row, rect, state);
    };
    // sgDrawCell fills every cell white before its text: the grid's own drawing would not be seen.
    sg->CoversCell = [](int, int) { return true; };
    connectAnswerButtons(this);
    const auto click = [this](QPushButton *button, void (TFrmQZMN2::*handler)()) {
        connectHandler(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    click(btnPre, &TFrmQZMN2::btnPreClick);
    click(btnNext, &TFrmQZMN2::btnNextClick);
    click(btnSubmit, &TFrmQZMN2::btnSubmitClick);
    connectHandler(imgTest, &ImageBox::clicked, this, [this] { imgTestClick(); });
    tmTimeout->OnTimer = [this] { tmTimeoutTimer(); };
    // The countdown ends with the window, whichever way it closes.
    connect(this, &Form::hidden, this, [this] { stopCountdown(); });
}

void TFrmQZMN2::FormShow()
{
    startCountdown();
    fillSheet();
    LocateTest(QStringLiteral("1"));
    // Selecting the cell that is already selected shows nothing, so question 1 is shown here.
    const CellRef first = ReadCell(sg->Cells(sg->Col(), sg->Row()));
    ShowTest(first.number, first.id);
}

void TFrmQZMN2::fillSheet()
{
    // Emptied before anything can fail: a start that fails must not leave the last
    // exam's marks on the sheet to be graded as this exam's.
    for (int row = 0; row < kRows; ++row) {
        for (int col = 0; col < kSheetColumns; ++col) {
            sg->setCells(col, row, QString());
        }
    }
    ClearUserAnswers();
    const std::unique_ptr<TSQLiteTable> tb =
        QueryTable(QStringLiteral("select id from tb_test order by random() limit 100 "));
    const int idField = tb->FieldIndex(QStringLiteral("id"));
    int k = 0;
    for (; !tb->Eof() && k < kQuestions; tb->Next()) {
        const QString id = tb->FieldAsString(idField);
        // An id that is not a plain number can be neither shown nor stored safely;
        // it is left out of the draw.
        if (!IsPlainId(id)) {
            continue;
        }
        sg->setCells(k % kSheetColumns, k / kSheetColumns, UnansweredExamCell(QString::number(k + 1), id));
        ++k;
    }
}

void TFrmQZMN2::LocateTest(const QString &n)
{
    LocateCell(*sg, n);
}

void TFrmQZMN2::sgSelectCell(int col, int row, bool &canSelect)
{
    canSelect = true;
    const QString text = DeleteAnswerMark(sg->Cells(col, row));
    if (!text.contains(QLatin1Char(','))) {
        return;
    }
    const CellRef cell = ReadCell(text);
    ShowTest(cell.number, cell.id);
}

void TFrmQZMN2::sgDrawCell(QPainter &painter, int col, int row, const QRect &rect, int)
{
    const QString text = sg->Cells(col, row);
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, Qt::white);
    // Unmarked text keeps the colour the grid prepared for the cell.
    if (text.contains(RightMark)) {
        painter.setPen(kRightGreen);
    } else if (text.contains(WrongMark)) {
        painter.setPen(kWrongRed);
    }
    painter.setFont(sg->font());
    QString shown = text;
    shown.replace(QLatin1Char('\r'), QLatin1Char('\n'));
    painter.drawText(rect, Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, shown);
    painter.restore();
}

void TFrmQZMN2::ShowTest(const QString &number, const QString &id)
{
    const std::unique_ptr<TSQLiteTable> tb = QueryQuestion(id);
    if (!tb) {
        return;
    }
    clearGivenAnswer();
    lblAnswerCaption->hide();
    lblAnswer->hide();
    lblSelect->show();
    fitQuestionText(outerSize().width() - 170, 260);

    const QuestionRow row = ReadQuestionRow(*tb);
    lblTestType->setCaption(row.multipleChoice() ? u("选择题，请在备选答案中选择您认为正确的答案!")
                                                 : u("判断题，请判断对错!"));
    showQuestion(number + QStringLiteral(". "), row);
    // An answered question takes no further answer here, and a wrong one shows the right answer.
    if (row.answered()) {
        lblSelect->hide();
        for (QPushButton *button : {btnA, btnB, btnC, btnD, btnCorrect, btnWrong}) {
            button->hide();
        }
        if (!row.answeredRight()) {
            lblAnswerCaption->show();
            lblAnswer->show();
        }
    }

    ShowQuestionPicture(*imgTest, FieldText(*tb, "testCategory"), *tb);
}

void TFrmQZMN2::imgTestClick()
{
    if (imgTest->hasPicture()) {
        ShowFullSizePicture(*imgTest);
    }
}

void TFrmQZMN2::btnPreClick()
{
    const CellRef cell = ReadCell(sg->Cells(sg->Col(), sg->Row()));
    // A cell without a question (beyond a short draw) is no place to move from.
    if (cell.number.isEmpty()) {
        return;
    }
    if (cell.number == QStringLiteral("1")) {
        ShowTest(cell.number, cell.id);
    } else {
        LocateTest(QString::number(StrToInt(cell.number) - 1));
    }
}

void TFrmQZMN2::btnNextClick()
{
    const CellRef cell = ReadCell(sg->Cells(sg->Col(), sg->Row()));
    if (cell.number.isEmpty()) {
        return;
    }
    const int n = StrToInt(cell.number);
    // The last question stays where it is, also the last of a draw short of 100.
    if (cell.number == QStringLiteral("100") || n >= kQuestions ||
        sg->Cells(n % kSheetColumns, n / kSheetColumns).isEmpty()) {
        ShowTest(cell.number, cell.id);
    } else {
        LocateTest(QString::number(n + 1));
    }
}
