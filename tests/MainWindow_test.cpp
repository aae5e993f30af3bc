// The main window's frame: its controls as the layout makes them, the elapsed-time
// clock, the two links to the maker's site, and what moves when the window is
// maximised and restored.
#include "Tessovar.h"
#include "platform/Form.h"
#include "platform/ImageBox.h"
#include "platform/Label.h"
#include "platform/StringGrid.h"
#include "platform/Timer.h"
#include "practice/AboutFrm.h"
#include "practice/MainFrm.h"
#include "support/Modal.h"
#include "support/TempBank.h"
#include "support/UrlCatcher.h"

#include <QAbstractButton>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QElapsedTimer>
#include <QFrame>
#include <QMessageBox>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QTime>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <ostream>
#include <vector>

// Googletest prints a failed QRect comparison through this overload, found by argument lookup next
// to QRect. Without it the values would appear as raw bytes.
void PrintTo(const QRect &r, std::ostream *os)
{
    *os << "QRect(" << r.x() << ", " << r.y() << ", " << r.width() << " x " << r.height() << ")";
}

// Converting through toStdString gives UTF-8, so the captions in failure messages stay readable.
void PrintTo(const QString &s, std::ostream *os)
{
    *os << '"' << s.toStdString() << '"';
}

namespace
{

// The ten windows as start-up makes them, over the sample bank; the main window
// is shown as the run step shows it when a test asks for that.
class MainWindow : public ::testing::Test
{
  protected:
    // Members are built in declaration order: the sample bank exists before CreateForms runs. w
    // reads FrmMain only after the forms exist, and teardown destroys them in reverse.
    SampleBankDir bank;
    std::vector<std::unique_ptr<Form>> forms = CreateForms();
    TFrmMain &w = *FrmMain;
    // Records each box or modal window shown while the fixture lives. Its seen list is empty when
    // nothing appeared.
    ModalWatch watch;

    // No test here expects a box or another modal window.
    void TearDown() override
    {
        EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.join(QStringLiteral(" | ")).toStdString();
    }

    void showMain()
    {
        // Showing runs queued events so that any box raised during the first showing is recorded
        // before the check.
        w.show();
        QApplication::processEvents();
        ASSERT_TRUE(w.isVisible());
        ASSERT_TRUE(watch.seen.isEmpty()) << watch.seen.join(QStringLiteral(" | ")).toStdString();
    }

    void resizeTo(const QSize &size)
    {
        w.resize(size);
        // A resize of a shown window may land later, so this waits up to 2000 ms for the size to
        // match and then lets the layout handlers run.
        ASSERT_TRUE(QTest::qWaitFor([&] { return w.size() == size; }, 2000));
        QApplication::processEvents();
    }
};

// The window's controls, its own child widgets, each with its name.
std::vector<std::pair<QString, QWidget *>> controlsOf(TFrmMain &w)
{
    std::vector<std::pair<QString, QWidget *>> controls;
    // Only direct children are listed, so widgets inside controls, such as the sheet's viewport,
    // are neither named nor moved here.
    for (QWidget *child : w.findChildren<QWidget *>(QString(), Qt::FindDirectChildrenOnly)) {
        controls.emplace_back(child->objectName(), child);
    }
    return controls;
}

// ---------------------------------------------------------------------------
// The controls at creation

// Tests and tools reach a control by its name alone: an unnamed control is out of
// their reach, and of two with one name they see only the first.
TEST_F(MainWindow, EveryControlHasANameOfItsOwn)
{
    QSet<QString> names;
    for (const auto &[name, widget] : controlsOf(w)) {
        EXPECT_FALSE(name.isEmpty()) << widget->metaObject()->className();
        // A name already in the set means two controls share it.
        EXPECT_FALSE(names.contains(name)) << name.toStdString();
        names.insert(name);
    }
    // The timers are checked by their own type and name as well, since the widget scan above may
    // not reach them.
    EXPECT_EQ(w.findChild<Timer *>(QStringLiteral("tmTimeout")), w.tmTimeout);
    EXPECT_EQ(w.findChild<Timer *>(QStringLiteral("tmAutoNext")), w.tmAutoNext);
}

// Where the layout puts the controls in the 939 x 668 client area; -1 is a
// measure the layout leaves open.
struct Place {
    // Any of the four measures may be -1 to leave it unchecked.
    const char *name;
    int x, y, width, height;
};

TEST_F(MainWindow, ControlsStandWhereTheLayoutPutsThem)
{
    const std::vector<Place> places = {
        {"Image1", 0, 0, 142, 80},
        {"Bevel1", -1, 78, -1, -1},
        {"lblTimeout", 9, 90, -1, -1},
        {"sbtnSXLX", -1, 130, 110, 50},
        {"sbtnSJLX", -1, 190, 110, 50},
        {"sbtnZJLX", -1, 254, 110, 50},
        {"sbtnZXLX", -1, 310, 110, 50},
        {"sbtnCTLX", -1, 370, 110, 50},
        {"sbtnQZMN", -1, 430, 110, 50},
        {"sbtnAbout", -1, 490, 110, 50},
        {"Bevel3", 113, -1, -1, -1},
        {"lblTiku", 138, 90, -1, -1},
        {"lblTestType", 503, 90, -1, -1},
        {"lblQuestion", 138, 109, -1, -1},
        {"imgTest", 586, 199, 345, 169},
        {"btnSaveWrong", 383, 376, 75, 30},
        {"btnShowCorrectAnswer", 465, 376, 75, 30},
        {"btnPre", 547, 376, 75, 30},
        {"btnNext", 628, 376, 75, 30},
        {"btnA", 715, 376, 50, 30},
        {"btnB", 772, 376, 50, 30},
        {"btnC", 826, 376, 50, 30},
        {"btnD", 882, 376, 50, 30},
        {"btnCorrect", 827, 376, 50, 30},
        {"btnWrong", 883, 376, 50, 30},
        {"imgCorrect", -1, -1, 24, 24},
        {"imgWrong", -1, -1, 24, 24},
        {"Bevel2", 116, 413, 939 - 116, -1},
        {"lblAutoNext", 362, 421, -1, -1},
        {"cbAutoNext", 385, 421, 116, -1},
        {"cbAutoSetWrong", 521, 421, -1, -1},
        {"cbRightAutoNext", 650, 421, -1, -1},
        {"cbWrongAutoNext", 793, 421, -1, -1},
        {"sg", 119, 444, 820, 224},
    };
    // All places assume the window still has its created 939 x 668 size.
    EXPECT_EQ(w.size(), QSize(939, 668));
    for (const Place &p : places) {
        SCOPED_TRACE(p.name);
        auto *control = w.findChild<QWidget *>(QString::fromLatin1(p.name));
        ASSERT_NE(control, nullptr);
        const QRect g = control->geometry();
        if (p.x >= 0) {
            EXPECT_EQ(g.x(), p.x);
        }
        if (p.y >= 0) {
            EXPECT_EQ(g.y(), p.y);
        }
        if (p.width >= 0) {
            EXPECT_EQ(g.width(), p.width);
        }
        if (p.height >= 0) {
            EXPECT_EQ(g.height(), p.height);
        }
    }
    // The two sets of answer buttons and the tick and the cross share their places.
    EXPECT_EQ(w.imgCorrect->geometry(), w.imgWrong->geometry());
}

struct Initial {
    const char *name;
    QString caption;
    bool shown;
    // A size of 0 leaves the pixel size unchecked, for buttons that keep their own font.
    int pixelSize; // 0: the window's font
    bool bold;
};

TEST_F(MainWindow, CaptionsFontsAndVisibilityAtCreation)
{
    // Rows with this value expect the window's 11-pixel font.
    const int windowFont = 11;
    const std::vector<Initial> table = {
        {"lblName", QStringLiteral(u"Varnel软件"), true, 45, false},
        {"Label2", QStringLiteral(u"2013最新Quendris"), true, 24, false},
        {"lblUrl", QStringLiteral(" http://www.varnel.example"), true, 13, false},
        {"lblTips", QStringLiteral(u"珍惜自己和尊重他人的生命，请认真练车和学习驾驶员理论知识！"), true, 13, false},
        {"lblTimeout", QStringLiteral("00:00:00"), true, 20, true},
        {"sbtnSXLX", QStringLiteral(u"顺序练习"), true, 12, false},
        {"sbtnSJLX", QStringLiteral(u"随机练习"), true, 12, false},
        {"sbtnZJLX", QStringLiteral(u"章节练习"), true, 12, false},
        {"sbtnZXLX", QStringLiteral(u"专项练习"), true, 12, false},
        {"sbtnCTLX", QStringLiteral(u"错题练习"), true, 12, false},
        {"sbtnQZMN", QStringLiteral(u"全真模拟"), true, 12, false},
        {"sbtnAbout", QStringLiteral(u"关于软件"), true, 12, false},
        {"lblTiku", QStringLiteral(u"【小车类（科目一）：902题（准驾车型：C1、C2、C3、C4、C5）】"), true, windowFont,
         false},
        {"lblTestType", QStringLiteral("lblTestType"), true, windowFont, false},
        {"lblQuestion", QStringLiteral(u"题目"), true, 24, false},
        {"btnSaveWrong", QStringLiteral(u"设为错题"), true, 0, false},
        {"btnShowCorrectAnswer", QStringLiteral(u"显示答案"), true, 0, false},
        {"btnPre", QStringLiteral(u"上一题"), true, 0, false},
        {"btnNext", QStringLiteral(u"下一题"), true, 0, false},
        {"btnA", QStringLiteral("A"), true, 16, true},
        {"btnB", QStringLiteral("B"), true, 16, true},
        {"btnC", QStringLiteral("C"), true, 16, true},
        {"btnD", QStringLiteral("D"), true, 16, true},
        {"btnCorrect", QStringLiteral(u"对"), true, 16, true},
        {"btnWrong", QStringLiteral(u"错"), true, 16, true},
        {"Label8", QStringLiteral(u"您的答案:____"), true, windowFont, false},
        {"lblUserAnswer", QStringLiteral("A"), true, 19, true},
        {"lblCorrectAnswerCaption", QStringLiteral(u"正确答案:____"), true, windowFont, false},
        {"lblAnswer", QStringLiteral("A"), true, 19, true},
        {"lblAutoNext", QStringLiteral("0"), false, 16, true},
        {"cbAutoSetWrong", QStringLiteral(u"答错自动设为错题"), true, windowFont, false},
        {"cbRightAutoNext", QStringLiteral(u"答对自动转到下一题"), true, windowFont, false},
        {"cbWrongAutoNext", QStringLiteral(u"答错也自动转到下一题"), true, windowFont, false},
    };
    EXPECT_EQ(w.font().pixelSize(), windowFont);
    for (const Initial &row : table) {
        SCOPED_TRACE(row.name);
        auto *control = w.findChild<QWidget *>(QString::fromLatin1(row.name));
        ASSERT_NE(control, nullptr);
        // Labels expose their text through caption() and buttons through text(). Any other kind of
        // widget in the table is a failure.
        if (auto *label = qobject_cast<Label *>(control)) {
            EXPECT_EQ(label->caption(), row.caption);
        } else if (auto *button = qobject_cast<QAbstractButton *>(control)) {
            EXPECT_EQ(button->text(), row.caption);
        } else {
            ADD_FAILURE() << "neither a label nor a button";
        }
        // isHidden reflects an explicit hide and works before the window is shown, whereas
        // isVisible would be false for every control here.
        EXPECT_EQ(!control->isHidden(), row.shown);
        if (row.pixelSize > 0) {
            EXPECT_EQ(control->font().pixelSize(), row.pixelSize);
        }
        EXPECT_EQ(control->font().bold(), row.bold);
    }

    for (QCheckBox *box : {w.cbAutoSetWrong, w.cbRightAutoNext, w.cbWrongAutoNext}) {
        SCOPED_TRACE(box->objectName().toStdString());
        EXPECT_FALSE(box->isChecked());
    }
    EXPECT_TRUE(w.imgCorrect->isHidden());
    EXPECT_TRUE(w.imgWrong->isHidden());
    EXPECT_TRUE(w.imgCorrect->hasPicture());
    EXPECT_TRUE(w.imgWrong->hasPicture());
    EXPECT_TRUE(w.imgCorrect->stretch());
    EXPECT_TRUE(w.imgWrong->stretch());
    EXPECT_TRUE(w.Image1->hasPicture());
    EXPECT_FALSE(w.imgTest->hasPicture());
    EXPECT_FALSE(w.imgTest->isHidden());
    EXPECT_EQ(w.lblName->font().family(), QStringLiteral(u"华文新魏"));
    EXPECT_EQ(w.lblTimeout->font().family(), QStringLiteral("Tahoma"));
    EXPECT_EQ(w.lblQuestion->wordWrap(), true);

    // The clock timer runs from creation at one tick per second, while the auto-next timer has no
    // interval and is stopped.
    EXPECT_EQ(w.tmTimeout->interval(), 1000);
    EXPECT_TRUE(w.tmTimeout->isTicking());
    EXPECT_EQ(w.tmAutoNext->interval(), 0);
    EXPECT_FALSE(w.tmAutoNext->isTicking());
}

TEST_F(MainWindow, AutoNextOffersTwentyFiveChoicesStartingWithNone)
{
    // One entry for no jump, 23 for 3 to 25 seconds and a final empty entry make the 25 items.
    QStringList expected{QStringLiteral(u"不自动跳转")};
    for (int k = 3; k <= 25; ++k) {
        expected << QString::number(k) + QStringLiteral(u"秒后自动跳转");
    }
    expected << QString();
    ASSERT_EQ(expected.size(), 25);

    QStringList items;
    for (int i = 0; i < w.cbAutoNext->count(); ++i) {
        items << w.cbAutoNext->itemText(i);
    }
    EXPECT_EQ(items, expected);
    EXPECT_EQ(w.cbAutoNext->currentIndex(), 0);
    EXPECT_FALSE(w.cbAutoNext->isEditable());
}

// ---------------------------------------------------------------------------
// The elapsed-time clock

struct ClockCase {
    const char *name;
    QString start;
    std::vector<QString> afterEachTick;
};

class Clock : public MainWindow, public ::testing::WithParamInterface<ClockCase>
{
};

TEST_P(Clock, EachTickAddsOneSecond)
{
    const ClockCase &c = GetParam();
    w.lblTimeout->setCaption(c.start);
    std::vector<QString> shown;
    for (std::size_t i = 0; i < c.afterEachTick.size(); ++i) {
        // Calling the tick handler directly stands for one second without waiting for the real
        // timer.
        w.tmTimeoutTimer();
        shown.push_back(w.lblTimeout->caption());
    }
    EXPECT_EQ(shown, c.afterEachTick);
}

INSTANTIATE_TEST_SUITE_P(
    Captions, Clock,
    ::testing::Values(
        ClockCase{"FirstSecond", QStringLiteral("00:00:00"), {QStringLiteral("00:00:01")}},
        ClockCase{"MinuteCarry", QStringLiteral("00:00:59"), {QStringLiteral("00:01:00")}},
        ClockCase{"HourCarry", QStringLiteral("00:59:59"), {QStringLiteral("01:00:00")}},
        ClockCase{"TwoDigitHour", QStringLiteral("09:59:59"), {QStringLiteral("10:00:00")}},
        ClockCase{"Noon", QStringLiteral("11:59:59"), {QStringLiteral("12:00:00")}},
        ClockCase{"AfterNoon", QStringLiteral("12:59:59"), {QStringLiteral("13:00:00")}},
        ClockCase{"Midnight", QStringLiteral("23:59:59"), {QStringLiteral("00:00:00"), QStringLiteral("00:00:01")}},
        ClockCase{"Run",
                  QStringLiteral("00:00:58"),
                  {QStringLiteral("00:00:59"), QStringLiteral("00:01:00"), QStringLiteral("00:01:01")}}),
    [](const ::testing::TestParamInfo<ClockCase> &info) { return std::string(info.param.name); });

// The real clock timer, once: its tick arrives while another window is shown
// modally over the main window.
TEST_F(MainWindow, ClockTicksDuringAModalShowing)
{
    showMain();
    // The About window is shown modally on purpose, and the empty seen list checked at the end
    // shows that it does not count as a box here.
    watch.messageBoxesOnly = true;
    QString before;
    QString after;
    bool changedWhileModal = false;
    // Open until the clock has ticked, which may take a second.
    const ModalClaim waitingForTheTick(ModalClaim::What::Window, FrmAbout);
    whenModal([&](QWidget *modal) {
        before = w.lblTimeout->caption();
        // The poll timer is parented to the modal window, so it is deleted with the window.
        auto *poll = new QTimer(modal);
        QElapsedTimer waited;
        waited.start();
        // waited is copied into the lambda along with its start time. before, after and the flag
        // are captured by reference so the test reads them after showModal returns.
        QObject::connect(poll, &QTimer::timeout, modal, [&, modal, poll, waited] {
            const QString now = w.lblTimeout->caption();
            // Polling every 20 ms, the window closes once the caption changes. After 3000 ms it
            // closes anyway, so a clock that never ticks fails the test instead of hanging it.
            if (now != before || waited.elapsed() > 3000) {
                after = now;
                // The tick counts only if the About window was still the active modal widget when
                // the change was seen.
                changedWhileModal = now != before && QApplication::activeModalWidget() == modal;
                poll->stop();
                modal->close();
            }
        });
        poll->start(20);
    });
    // Returns only after the poll closes the window.
    FrmAbout->showModal();

    EXPECT_TRUE(changedWhileModal) << "clock still at " << after.toStdString();
    const QTime start = QTime::fromString(before, QStringLiteral("hh:mm:ss"));
    ASSERT_TRUE(start.isValid());
    // The clock must have moved exactly one second: a start of 00:00:07 must show 00:00:08.
    EXPECT_EQ(after, start.addSecs(1).toString(QStringLiteral("hh:mm:ss")));
    EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.join(QStringLiteral(" | ")).toStdString();
}

// ---------------------------------------------------------------------------
// The links to the maker's site

struct LinkCase {
    const char *name;
};

class Link : public MainWindow, public ::testing::WithParamInterface<LinkCase>
{
};

TEST_P(Link, ClickOpensTheSitesChinesePage)
{
    showMain();
    // Catches every address the click tries to open and lists it in opened.
    UrlCatcher opener;
    auto *label = w.findChild<Label *>(QString::fromLatin1(GetParam().name));
    ASSERT_NE(label, nullptr);

    QTest::mouseClick(label, Qt::LeftButton);
    QApplication::processEvents();

    ASSERT_EQ(opener.opened, QStringList{QStringLiteral("http://www.varnel.example/cn/")});
    // The address label shows the very address, after one blank and without the path.
    EXPECT_EQ(opener.opened.front(), w.lblUrl->caption().mid(1) + QStringLiteral("/cn/"));
    // Nothing else happens: no box, no other window, the labels look as before.
    EXPECT_EQ(QApplication::activeModalWidget(), nullptr);
    EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.join(QStringLiteral(" | ")).toStdString();
    // The clickable labels keep an arrow cursor and no underline.
    EXPECT_EQ(label->cursor().shape(), Qt::ArrowCursor);
    EXPECT_FALSE(label->font().underline());
}

// With no opener for the address, the desktop's attempt fails (the offscreen
// platform opens no addresses at all) and the learner sees nothing of it.
TEST_P(Link, FailedOpenShowsNothing)
{
    showMain();
    // A message handler must be a plain function, so the lambda cannot capture. The list is static
    // and cleared here because both instantiations share it.
    static QStringList warnings;
    warnings.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext &, const QString &message) { warnings << message; });
    auto *label = w.findChild<Label *>(QString::fromLatin1(GetParam().name));
    ASSERT_NE(label, nullptr);

    QTest::mouseClick(label, Qt::LeftButton);
    // Waiting 100 ms lets the failed open log its warning.
    QTest::qWait(100);
    // The previous handler is restored before any check, so later output goes where it went
    // before.
    qInstallMessageHandler(previous);

    // The open was tried and failed...
    EXPECT_EQ(warnings.filter(QStringLiteral("www.varnel.example/cn/")).size(), 1)
        << warnings.join(QStringLiteral(" | ")).toStdString();
    // ...and nothing came of it.
    EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.join(QStringLiteral(" | ")).toStdString();
    // Only the main window may be visible afterwards: a failed open must not leave any new window
    // on screen.
    std::vector<QWidget *> shown;
    for (QWidget *top : QApplication::topLevelWidgets()) {
        if (top->isVisible()) {
            shown.push_back(top);
        }
    }
    EXPECT_EQ(shown, std::vector<QWidget *>{&w});
    EXPECT_EQ(w.lblUrl->caption(), QStringLiteral(" http://www.varnel.example"));
}

INSTANTIATE_TEST_SUITE_P(Labels, Link, ::testing::Values(LinkCase{"lblName"}, LinkCase{"lblUrl"}),
                         [](const ::testing::TestParamInfo<LinkCase> &info) { return std::string(info.param.name); });

// ---------------------------------------------------------------------------
// Maximise and restore

enum class Follow { Stays, MovesRight, Widens, Lengthens, Grows };

TEST_F(MainWindow, MaximisingMovesAndWidensTheAnchoredControlsAndRestoringPutsThemBack)
{
    // Names missing from this map must keep their geometry exactly.
    const std::map<QString, Follow> follows = {
        {QStringLiteral("sg"), Follow::Grows},
        {QStringLiteral("lblQuestion"), Follow::Widens},
        {QStringLiteral("Bevel1"), Follow::Widens},
        {QStringLiteral("Bevel2"), Follow::Widens},
        {QStringLiteral("Bevel3"), Follow::Lengthens},
        {QStringLiteral("btnSaveWrong"), Follow::MovesRight},
        {QStringLiteral("btnShowCorrectAnswer"), Follow::MovesRight},
        {QStringLiteral("btnPre"), Follow::MovesRight},
        {QStringLiteral("btnNext"), Follow::MovesRight},
        {QStringLiteral("btnA"), Follow::MovesRight},
        {QStringLiteral("btnB"), Follow::MovesRight},
        {QStringLiteral("btnC"), Follow::MovesRight},
        {QStringLiteral("btnD"), Follow::MovesRight},
        {QStringLiteral("btnCorrect"), Follow::MovesRight},
        {QStringLiteral("btnWrong"), Follow::MovesRight},
        {QStringLiteral("cbAutoSetWrong"), Follow::MovesRight},
        {QStringLiteral("cbRightAutoNext"), Follow::MovesRight},
        {QStringLiteral("cbWrongAutoNext"), Follow::MovesRight},
        {QStringLiteral("cbAutoNext"), Follow::MovesRight},
        {QStringLiteral("lblAutoNext"), Follow::MovesRight},
        {QStringLiteral("imgTest"), Follow::MovesRight},
        {QStringLiteral("imgCorrect"), Follow::MovesRight},
        {QStringLiteral("imgWrong"), Follow::MovesRight},
        {QStringLiteral("Label8"), Follow::MovesRight},
        {QStringLiteral("lblUserAnswer"), Follow::MovesRight},
        {QStringLiteral("lblCorrectAnswerCaption"), Follow::MovesRight},
        {QStringLiteral("lblAnswer"), Follow::MovesRight},
        // Everything else stays: the header, the left column, lblTiku, lblTestType.
    };
    showMain();
    const QSize restored = w.size();
    ASSERT_EQ(restored, QSize(939, 668));
    const auto controls = controlsOf(w);
    std::map<QString, QRect> before;
    for (const auto &[name, control] : controls) {
        before[name] = control->geometry();
    }

    // Against the restored 939 x 668, dw is 341 and dh is 232.
    const QSize maximised(1280, 900);
    resizeTo(maximised);
    const int dw = maximised.width() - restored.width();
    const int dh = maximised.height() - restored.height();
    for (const auto &[name, control] : controls) {
        SCOPED_TRACE(name.toStdString());
        const auto found = follows.find(name);
        const Follow follow = found == follows.end() ? Follow::Stays : found->second;
        QRect expected = before[name];
        // For example, the sheet at (119, 444) sized 820 x 224 grows to 1161 x 456, and btnA moves
        // from x 715 to 1056.
        switch (follow) {
        case Follow::Stays:
            break;
        case Follow::MovesRight:
            expected.translate(dw, 0);
            break;
        case Follow::Widens:
            expected.setWidth(expected.width() + dw);
            break;
        case Follow::Lengthens:
            expected.setHeight(expected.height() + dh);
            break;
        case Follow::Grows:
            expected.setSize(expected.size() + QSize(dw, dh));
            break;
        }
        EXPECT_EQ(control->geometry(), expected);
    }
    // The lines still reach the right edge, the sheet the bottom right corner.
    EXPECT_EQ(w.Bevel2->geometry().right(), maximised.width() - 1);
    EXPECT_EQ(w.sg->geometry().bottomRight(), QPoint(maximised.width() - 1, maximised.height() - 1));

    resizeTo(restored);
    for (const auto &[name, control] : controls) {
        SCOPED_TRACE(name.toStdString());
        // Restoring must return every control to its exact starting rectangle, with no drift left
        // by the round trip.
        EXPECT_EQ(control->geometry(), before[name]);
    }
    EXPECT_TRUE(watch.seen.isEmpty()) << watch.seen.join(QStringLiteral(" | ")).toStdString();
}

} // namespace
