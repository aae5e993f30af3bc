/*
 * Builds the main practice window in code. createControls places every control at fixed client
 * coordinates and sets the edges each one follows when the window grows. connectHandlers then
 * wires grid callbacks, timer callbacks and clicks to member handlers, and it dereferences every
 * control, so it must run after createControls. The elapsed-time counter, the links, the picture,
 * the about box and the exam notice are handled here; the answer buttons are wired by
 * connectAnswerButtons.
 */
#include "practice/MainFrm.h"

#include "platform/Connect.h"
#include "platform/Exception.h"
#include "platform/ImageBox.h"
#include "platform/Label.h"
#include "platform/Look.h"
#include "platform/Shell.h"
#include "platform/StringGrid.h"
#include "platform/Timer.h"
#include "practice/AboutFrm.h"
#include "practice/BigImgFrm.h"
#include "practice/SheetCell.h"

#include <QCheckBox>
#include <QComboBox>
#include <QFrame>
#include <QPushButton>
#include <QTime>
#include <QToolButton>

TFrmMain *FrmMain = nullptr;

// The fixed caption of the question-bank label lblTiku.
const QString TikuCaption = QString::fromUtf8("【小车类（科目一）：902题（准驾车型：C1、C2、C3、C4、C5）】");

namespace
{

const QColor kGreen(0, 128, 0);
const QColor kDarkShadow(64, 64, 64);
const QString kSiteAddress = QStringLiteral("http://www.varnel.example");

// Each helper creates one control under parent with an object name and absolute geometry, so
// createControls reads as a single placement list.
Label *makeLabel(QWidget *parent, const char *name, const QString &caption, int x, int y, int w, int h,
                 const QFont &font, const QColor &color)
{
    auto *label = new Label(caption, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setFont(font);
    setTextColor(label, color);
    label->setGeometry(x, y, w, h);
    return label;
}

QFrame *makeBevel(QWidget *parent, const char *name, QFrame::Shape shape, int x, int y, int w, int h)
{
    auto *bevel = new QFrame(parent);
    bevel->setObjectName(QString::fromLatin1(name));
    bevel->setFrameShape(shape);
    bevel->setFrameShadow(QFrame::Sunken);
    bevel->setGeometry(x, y, w, h);
    return bevel;
}

// Mode buttons share x 1, width 110 and height 50; only y differs, at steps of 60, 64 or 56
// pixels.
QToolButton *makeModeButton(QWidget *parent, const char *name, const QString &caption, const QString &glyph, int y)
{
    QToolButton *button = makeSpeedButton(parent, QString::fromLatin1(name), caption, glyph, QRect(1, y, 110, 50));
    button->setFont(tahoma(12));
    setTextColor(button, Qt::black);
    return button;
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &caption, int x, int y, int w,
                        const QFont &font)
{
    auto *button = new QPushButton(caption, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setFont(font);
    button->setGeometry(x, y, w, 30);
    return button;
}

// Every check box sits on the row at y 421, so only x and width vary.
QCheckBox *makeCheckBox(QWidget *parent, const char *name, const QString &caption, int x, int w)
{
    auto *box = new QCheckBox(caption, parent);
    box->setObjectName(QString::fromLatin1(name));
    box->setGeometry(x, 421, w, 17);
    return box;
}

// An empty path leaves the box without a picture, as for imgTest.
ImageBox *makeImage(QWidget *parent, const char *name, int x, int y, int w, int h, const QString &picture = {})
{
    auto *image = new ImageBox(parent);
    image->setObjectName(QString::fromLatin1(name));
    image->setGeometry(x, y, w, h);
    if (!picture.isEmpty()) {
        image->setPicture(QImage(picture));
    }
    return image;
}

} // namespace

TFrmMain::TFrmMain(QWidget *parent) : Form(parent)
{
    setObjectName(QStringLiteral("FrmMain"));
    setWindowTitle(QString::fromUtf8("Varnel软件 - 2013最新Quendris"));
    // Minimise and maximise are offered, and the anchors set at the end of createControls lay out
    // the maximised window.
    setBorder(Border::Single, SystemMenu | Minimize | Maximize);
    setClientSize(939, 668);
    setProgramIcon();
    // Auto fill paints the palette's Window colour behind the controls; without it the grey set
    // next would not be drawn.
    setAutoFillBackground(true);
    QPalette palette = this->palette();
    palette.setColor(QPalette::Window, QColor(240, 240, 240));
    palette.setColor(QPalette::WindowText, kDarkShadow);
    setPalette(palette);
    setFont(tahoma(11));

    createControls();
    connectHandlers();
}

TFrmMain::~TFrmMain() = default;

void TFrmMain::createControls()
{
    const QString xinwei = QString::fromUtf8("华文新魏");
    const auto u = [](const char *text) { return QString::fromUtf8(text); };

    // Header band.
    Image1 = makeImage(this, "Image1", 0, 0, 142, 80, QStringLiteral(":/tessovar/car.png"));
    lblName = makeLabel(this, "lblName", u("Varnel软件"), 148, 2, 230, 52, pixelFont(xinwei, 45), kGreen);
    Label2 = makeLabel(this, "Label2", u("2013最新Quendris"), 400, 22, 260, 30, pixelFont(xinwei, 24), kGreen);
    lblUrl = makeLabel(this, "lblUrl", QLatin1Char(' ') + kSiteAddress, 150, 58, 230, 16, tahoma(13), kGreen);
    lblTips = makeLabel(this, "lblTips", u("珍惜自己和尊重他人的生命，请认真练车和学习驾驶员理论知识！"), 400, 58, 480,
                        16, tahoma(13), kGreen);
    Bevel1 = makeBevel(this, "Bevel1", QFrame::HLine, 0, 78, 939, 2);

    // Left column.
    lblTimeout = makeLabel(this, "lblTimeout", QStringLiteral("00:00:00"), 9, 90, 100, 24, tahoma(20, true), kGreen);
    sbtnSXLX = makeModeButton(this, "sbtnSXLX", u("顺序练习"), QStringLiteral(":/tessovar/glyph-sxlx.png"), 130);
    sbtnSJLX = makeModeButton(this, "sbtnSJLX", u("随机练习"), QStringLiteral(":/tessovar/glyph-sjlx.png"), 190);
    sbtnZJLX = makeModeButton(this, "sbtnZJLX", u("章节练习"), QStringLiteral(":/tessovar/glyph-zjlx.png"), 254);
    sbtnZXLX = makeModeButton(this, "sbtnZXLX", u("专项练习"), QStringLiteral(":/tessovar/glyph-zxlx.png"), 310);
    sbtnCTLX = makeModeButton(this, "sbtnCTLX", u("错题练习"), QStringLiteral(":/tessovar/glyph-ctlx.png"), 370);
    sbtnQZMN = makeModeButton(this, "sbtnQZMN", u("全真模拟"), QStringLiteral(":/tessovar/glyph-qzmn.png"), 430);
    sbtnAbout = makeModeButton(this, "sbtnAbout", u("关于软件"), QStringLiteral(":/tessovar/glyph-about.png"), 490);
    // The vertical rule at x 113 separates the mode column, running from y 80 down to the client
    // bottom at 668 (80 + 588).
    Bevel3 = makeBevel(this, "Bevel3", QFrame::VLine, 113, 80, 2, 588);

    // Work area. The question text lies under the picture, as the picture is drawn over it.
    lblTiku = makeLabel(this, "lblTiku", TikuCaption, 138, 90, 360, 14, tahoma(11), kDarkShadow);
    lblTestType =
        makeLabel(this, "lblTestType", QStringLiteral("lblTestType"), 503, 90, 300, 14, tahoma(11), kDarkShadow);
    lblQuestion = makeLabel(this, "lblQuestion", u("题目"), 138, 109, 777, 359, tahoma(24), kGreen);
    lblQuestion->setWordWrap(true);
    imgTest = makeImage(this, "imgTest", 586, 199, 345, 169);

    btnSaveWrong = makeButton(this, "btnSaveWrong", u("设为错题"), 383, 376, 75, tahoma(11));
    btnShowCorrectAnswer = makeButton(this, "btnShowCorrectAnswer", u("显示答案"), 465, 376, 75, tahoma(11));
    btnPre = makeButton(this, "btnPre", u("上一题"), 547, 376, 75, tahoma(11));
    btnNext = makeButton(this, "btnNext", u("下一题"), 628, 376, 75, tahoma(11));
    const QFont answerFont = tahoma(16, true);
    // btnCorrect at x 827 nearly covers btnC at 826, and btnWrong at 883 nearly covers btnD at
    // 882, so the two answer sets share one place.
    btnA = makeButton(this, "btnA", QStringLiteral("A"), 715, 376, 50, answerFont);
    btnB = makeButton(this, "btnB", QStringLiteral("B"), 772, 376, 50, answerFont);
    btnC = makeButton(this, "btnC", QStringLiteral("C"), 826, 376, 50, answerFont);
    btnD = makeButton(this, "btnD", QStringLiteral("D"), 882, 376, 50, answerFont);
    btnCorrect = makeButton(this, "btnCorrect", u("对"), 827, 376, 50, answerFont);
    btnWrong = makeButton(this, "btnWrong", u("错"), 883, 376, 50, answerFont);
    // Black text on these buttons overrides the dark grey window text set in the constructor.
    for (QPushButton *button : {btnA, btnB, btnC, btnD, btnCorrect, btnWrong}) {
        setTextColor(button, Qt::black);
    }

    Label8 = makeLabel(this, "Label8", u("您的答案:____"), 138, 382, 80, 13, tahoma(11), kDarkShadow);
    lblUserAnswer = makeLabel(this, "lblUserAnswer", QStringLiteral("A"), 216, 376, 30, 22, tahoma(19, true), kGreen);
    // The tick and the cross share one 24-pixel square next to the user's answer, and stretch
    // scales each picture to fit it.
    imgCorrect = makeImage(this, "imgCorrect", 250, 375, 24, 24, QStringLiteral(":/tessovar/tick.png"));
    imgCorrect->setStretch(true);
    imgCorrect->hide();
    imgWrong = makeImage(this, "imgWrong", 250, 375, 24, 24, QStringLiteral(":/tessovar/cross.png"));
    imgWrong->setStretch(true);
    imgWrong->hide();
    lblCorrectAnswerCaption =
        makeLabel(this, "lblCorrectAnswerCaption", u("正确答案:____"), 138, 416, 80, 13, tahoma(11), kDarkShadow);
    lblAnswer = makeLabel(this, "lblAnswer", QStringLiteral("A"), 216, 410, 30, 22, tahoma(19, true), kGreen);
    Bevel2 = makeBevel(this, "Bevel2", QFrame::HLine, 116, 413, 823, 2);

    // The countdown label sits just left of the combo box and starts hidden, showing 0.
    lblAutoNext = makeLabel(this, "lblAutoNext", QStringLiteral("0"), 362, 421, 22, 19, tahoma(16, true), kGreen);
    lblAutoNext->hide();
    cbAutoNext = new QComboBox(this);
    cbAutoNext->setObjectName(QStringLiteral("cbAutoNext"));
    cbAutoNext->setGeometry(385, 421, 116, 21);
    cbAutoNext->addItem(u("不自动跳转"));
    // Item 0 turns jumping off and items 1 to 23 stand for 3 to 25 seconds, so item i means i + 2
    // seconds: item 5 reads 7.
    for (int k = 3; k <= 25; ++k) {
        cbAutoNext->addItem(QString::number(k) + u("秒后自动跳转"));
    }
    // A trailing empty item makes 25 items in all, the last at index 24.
    cbAutoNext->addItem(QString());
    // This runs before connectHandlers, so no change handler sees it.
    cbAutoNext->setCurrentIndex(0);
    cbAutoSetWrong = makeCheckBox(this, "cbAutoSetWrong", u("答错自动设为错题"), 521, 125);
    cbRightAutoNext = makeCheckBox(this, "cbRightAutoNext", u("答对自动转到下一题"), 650, 138);
    cbWrongAutoNext = makeCheckBox(this, "cbWrongAutoNext", u("答错也自动转到下一题"), 793, 146);

    sg = new StringGrid(this);
    sg->setObjectName(QStringLiteral("sg"));
    sg->setGeometry(119, 444, 820, 224);
    sg->setFrameShape(QFrame::NoFrame);
    // Five rows of 24 pixels fill 120 of the grid's 224, and the vertical scroll bar stays on
    // regardless.
    sg->setColCount(kSheetColumns);
    sg->setRowCount(5);
    sg->setDefaultColWidth(37);
    sg->setDefaultRowHeight(24);
    sg->setColor(QColor(0, 128, 128));
    sg->setTextColor(Qt::white);
    sg->setFont(tahoma(13));
    sg->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
    sg->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);

    // Timer is created enabled with a 1000 ms interval and starts at once, so the
    // setInterval(1000) below changes nothing and the counter ticks from creation.
    tmTimeout = new Timer(this);
    tmTimeout->setObjectName(QStringLiteral("tmTimeout"));
    tmTimeout->setInterval(1000);
    tmAutoNext = new Timer(this);
    tmAutoNext->setObjectName(QStringLiteral("tmAutoNext"));
    // An interval of 0 stops the timer the constructor started, and it stays stopped until an
    // interval above 0 is set.
    tmAutoNext->setInterval(0);

    // What moves or widens when the window is maximised.
    using A = Anchors;
    // The grid follows all four edges and grows both ways; the question text and the horizontal
    // bevels only widen, and the controls anchored top and right move with the right edge without
    // resizing.
    setAnchors(sg, A::Left | A::Top | A::Right | A::Bottom);
    for (QWidget *w : std::initializer_list<QWidget *>{lblQuestion, Bevel1, Bevel2}) {
        setAnchors(w, A::Left | A::Top | A::Right);
    }
    setAnchors(Bevel3, A::Left | A::Top | A::Bottom);
    for (QWidget *w : std::initializer_list<QWidget *>{btnSaveWrong,
                                                       btnShowCorrectAnswer,
                                                       btnPre,
                                                       btnNext,
                                                       btnA,
                                                       btnB,
                                                       btnC,
                                                       btnD,
                                                       btnCorrect,
                                                       btnWrong,
                                                       cbAutoSetWrong,
                                                       cbRightAutoNext,
                                                       cbWrongAutoNext,
                                                       cbAutoNext,
                                                       lblAutoNext,
                                                       imgTest,
                                                       imgCorrect,
                                                       imgWrong,
                                                       Label8,
                                                       lblUserAnswer,
                                                       lblCorrectAnswerCaption,
                                                       lblAnswer}) {
        setAnchors(w, A::Top | A::Right);
    }
}

void TFrmMain::connectHandlers()
{
    // The grid calls these std::function members, and each one forwards to a handler on this
    // window.
    sg->OnSelectCell = [this](int col, int row, bool &canSelect) { sgSelectCell(col, row, canSelect); };
    sg->OnDrawCell = [this](QPainter &painter, int col, int row, const QRect &rect, int state) {
        sgDrawCell(painter, col, row, rect, state);
    };
    sg->CoversCell = [this](int col, int row) { return sgCoversCell(col, row); };
    tmTimeout->OnTimer = [this] { tmTimeoutTimer(); };
    tmAutoNext->OnTimer = [this] { tmAutoNextTimer(); };

    // A member-function pointer is captured per button, so one helper connects each click to its
    // handler.
    const auto click = [this](QAbstractButton *button, void (TFrmMain::*handler)()) {
        connectHandler(button, &QAbstractButton::clicked, this, [this, handler] { (this->*handler)(); });
    };
    connectAnswerButtons(this);
    click(btnShowCorrectAnswer, &TFrmMain::btnShowCorrectAnswerClick);
    click(btnSaveWrong, &TFrmMain::btnSaveWrongClick);
    click(btnPre, &TFrmMain::btnPreClick);
    click(btnNext, &TFrmMain::btnNextClick);
    click(sbtnSXLX, &TFrmMain::sbtnSXLXClick);
    click(sbtnSJLX, &TFrmMain::sbtnSJLXClick);
    click(sbtnZJLX, &TFrmMain::sbtnZJLXClick);
    click(sbtnZXLX, &TFrmMain::sbtnZXLXClick);
    click(sbtnCTLX, &TFrmMain::sbtnCTLXClick);
    click(sbtnQZMN, &TFrmMain::sbtnQZMNClick);
    click(sbtnAbout, &TFrmMain::sbtnAboutClick);
    // Only a change of the chosen item: picking the chosen item again leaves the countdown running.
    connectHandler(cbAutoNext, &QComboBox::currentIndexChanged, this, [this] { cbAutoNextChange(); });
    connectHandler(imgTest, &ImageBox::clicked, this, [this] { imgTestClick(); });
    connectHandler(lblName, &Label::clicked, this, [this] { lblNameClick(); });
    connectHandler(lblUrl, &Label::clicked, this, [this] { lblUrlClick(); });
}

// The label itself holds the elapsed time: each tick parses it as h:m:s, adds one second and
// writes it back, so 00:00:59 becomes 00:01:00.
void TFrmMain::tmTimeoutTimer()
{
    const QString text = lblTimeout->caption();
    const QStringList parts = text.split(QLatin1Char(':'));
    // Exactly three parts are required; ok also stops the loop at the first field that is not an
    // integer.
    bool ok = parts.size() == 3;
    int fields[3] = {0, 0, 0};
    for (int i = 0; ok && i < 3; ++i) {
        fields[i] = parts[i].toInt(&ok);
    }
    // QTime is invalid for hours above 23 or minutes or seconds above 59, and the check below
    // turns that into the error.
    const QTime time(fields[0], fields[1], fields[2]);
    if (!ok || !time.isValid()) {
        // The exception leaves through the timer callback, which Timer runs under guarded.
        throw EConvertError(QStringLiteral("'%1' is not a valid time").arg(text));
    }
    // QTime wraps past midnight, dropping the day the second carries into.
    lblTimeout->setCaption(time.addMSecs(1000).toString(QStringLiteral("hh:mm:ss")));
}

void TFrmMain::lblNameClick()
{
    // Clicking the name label and clicking the address label open the same /cn/ page.
    openUrl(kSiteAddress + QStringLiteral("/cn/"));
}

void TFrmMain::lblUrlClick()
{
    openUrl(kSiteAddress + QStringLiteral("/cn/"));
}

void TFrmMain::imgTestClick()
{
    // The exam window shares this viewer and calls the same function.
    ShowFullSizePicture(*imgTest);
}

void TFrmMain::sbtnAboutClick()
{
    // FrmAbout must be created before the first click, as it is used without a check.
    FrmAbout->showModal();
}

void TFrmMain::sbtnQZMNClick()
{
    // The exam lies in the layer above this one, so its notice is found among the
    // application's windows by name rather than by its type.
    for (Form *form : Application::instance()->forms()) {
        // The first form with that name is shown; when none is found, the click does nothing.
        if (form->objectName() == QLatin1String("FrmQZMN1")) {
            form->showModal();
            return;
        }
    }
}
