/*
 * Exercises moving between questions: Next and Previous in sequential, random and List modes, the
 * wrap through the blank cell after the last question, and the auto-next countdown built from
 * cbAutoNext, lblAutoNext and tmAutoNext. Most tests call tmAutoNextTimer directly for each tick
 * instead of waiting, so the countdown is checked one step at a time; only the last test waits in
 * real time under a modal window. chooseDelay sets an item and runs the change handler by hand,
 * while pickInList goes through the drop-down so that picking the same item again can be shown to
 * leave the countdown running.
 */
#include "platform/ImageBox.h"
#include "platform/Label.h"
#include "platform/Random.h"
#include "platform/StringGrid.h"
#include "platform/Timer.h"
#include "practice/MainFrm.h"
#include "practice/SheetCell.h"
#include "support/MainWindow.h"
#include "support/Modal.h"
#include "support/Widgets.h"

#include "platform/Application.h"

#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QPushButton>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <string>

namespace
{

void chooseDelay(TFrmMain &w, int index)
{
    // The change handler is called right after setting the index, so the chosen delay takes effect
    // at once.
    w.cbAutoNext->setCurrentIndex(index);
    w.cbAutoNextChange();
}

// A List-mode sheet of n questions whose ids are 1000 - number.
void listSheet(MainWindowFixture &f, int n)
{
    f.w.lblTestType->setCaption(QString::fromUtf8("章节练习-顺序练习"));
    for (int row = 0; row < f.w.sg->RowCount(); ++row) {
        for (int col = 0; col < 20; ++col) {
            f.w.sg->setCells(col, row, QString());
        }
    }
    f.w.InitGrid(n);
    for (int k = 1; k <= n; ++k) {
        // Cell k sits at column (k - 1) % 20, row (k - 1) / 20: cell 20 at column 19 of row 0,
        // cell 21 at column 0 of row 1. Its id is 900 - k below 900 and k from 900 on, so cell 1
        // carries id 899 and cell 109 carries id 791.
        f.w.sg->setCells((k - 1) % 20, (k - 1) / 20,
                         ListModeCell(QString::number(k), QString::number(k < 900 ? 900 - k : k)));
    }
}

TEST(Next, SequentialRunsFromTheLastQuestionThroughABlankCellTo1)
{
    MainWindowFixture f;
    RawExec(QStringLiteral("update tb_test set testType=1, Answer='A' where id=902"));
    f.w.LocateTest(QStringLiteral("902"));
    // Answered, so the move has a recorded answer and a cross to take away.
    f.w.btnB->click();
    ASSERT_EQ(f.w.lblUserAnswer->caption(), QStringLiteral("B"));
    ASSERT_TRUE(visible(f.w.imgWrong));
    const QString text = f.w.lblQuestion->caption();
    // Next from 902 reaches the blank cell 903: the question text stays, but the recorded answer
    // and the cross are removed.
    f.w.btnNext->click();
    EXPECT_EQ(f.current(), 903);
    EXPECT_EQ(f.w.lblQuestion->caption(), text);
    EXPECT_EQ(f.w.lblUserAnswer->caption(), QString());
    EXPECT_FALSE(visible(f.w.imgCorrect) || visible(f.w.imgWrong));
    // From the blank cell, Next wraps to question 1.
    f.w.btnNext->click();
    EXPECT_EQ(f.current(), 1);
    EXPECT_EQ(f.shownNumber(), QStringLiteral("1"));
}

TEST(Previous, OnQuestion1ReadsTheQuestionAgainFromTheBank)
{
    MainWindowFixture f;
    RawExec(QStringLiteral("update tb_test set testType=1, Answer='A' where id=1"));
    f.w.LocateTest(QStringLiteral("2"));
    f.w.LocateTest(QStringLiteral("1"));
    f.w.btnB->click();
    EXPECT_TRUE(visible(f.w.imgWrong));
    // The answer is removed from the bank only, so the cross still on screen can go only if
    // Previous reads row 1 again.
    RawExec(QStringLiteral("update tb_test set userAnswer='' where id=1"));
    f.w.btnPre->click();
    EXPECT_EQ(f.current(), 1);
    EXPECT_EQ(f.w.lblUserAnswer->caption(), QString());
    EXPECT_FALSE(visible(f.w.imgWrong));
}

TEST(Moves, ListModeAtTheEndOfItsSheet)
{
    const struct {
        int count;
        int afterLast; // the cell the first Next reaches
    } cases[] = {{109, 110}, {20, 1}, {40, 1}};
    for (const auto &c : cases) {
        MainWindowFixture f;
        listSheet(f, c.count);
        chooseDelay(f.w, 1);
        // Next from the question before the last reaches the last, also where it ends a full row.
        f.w.LocateTest(QString::number(c.count - 1));
        f.w.btnNext->click();
        EXPECT_EQ(f.current(), c.count) << c.count;
        EXPECT_EQ(f.shownNumber(), QString::number(c.count)) << c.count;
        // Setting the caption to 1 lets the next move show that it restarts the countdown at 3,
        // the value of item 1.
        f.w.lblAutoNext->setCaption(QStringLiteral("1"));

        QString box;
        // Any box raised by the move is captured here; its text must stay empty.
        closeNextMessageBox(&box);
        f.w.btnNext->click();
        QApplication::processEvents();
        EXPECT_EQ(box, QString()) << c.count; // no error box
        EXPECT_EQ(f.current(), c.afterLast) << c.count;
        EXPECT_EQ(f.w.lblAutoNext->caption(), QStringLiteral("3")) << c.count;
        f.w.btnNext->click();
        // From the blank cell Next goes to 1; from question 1 it goes to 2.
        EXPECT_EQ(f.current(), c.afterLast == 1 ? 2 : 1) << c.count;
        // Previous on question 1 shows it under its number, not its id.
        f.w.LocateTest(QStringLiteral("1"));
        // Previous on question 1 in List mode must show number 1, not the id 899 its cell carries.
        f.w.btnPre->click();
        EXPECT_EQ(f.current(), 1) << c.count;
        EXPECT_EQ(f.shownNumber(), QStringLiteral("1")) << c.count;
    }
}

TEST(Moves, RandomDrawsCoverTheWholeBank)
{
    MainWindowFixture f;
    f.w.sbtnSJLX->click();
    RandomSeed(7);
    QSet<int> seen;
    // With seed 7, 400 alternating moves must stay within 1 to 902, show the number they select,
    // and reach over 300 different questions.
    for (int i = 0; i < 400; ++i) {
        (i % 2 ? f.w.btnNext : f.w.btnPre)->click();
        const int n = f.current();
        ASSERT_GE(n, 1);
        ASSERT_LE(n, 902);
        ASSERT_EQ(f.shownNumber(), QString::number(n));
        seen.insert(n);
    }
    EXPECT_GT(seen.size(), 300);

    // Each move seeded so that its draw is known: both ends of the range, and the
    // question on screen, which is shown again from the bank with its answer and cross.
    RawExec(QStringLiteral("update tb_test set testType=1, Answer='A' where id=450"));
    const struct {
        QPushButton *button;
        int drawn;
    } cases[] = {{f.w.btnNext, 1},  {f.w.btnNext, 902}, {f.w.btnPre, 1},
                 {f.w.btnPre, 902}, {f.w.btnNext, 450}, {f.w.btnPre, 450}};
    for (const auto &c : cases) {
        SCOPED_TRACE(c.button->objectName().toStdString() + " drawing " + std::to_string(c.drawn));
        f.w.LocateTest(QStringLiteral("450"));
        // Question 450 is answered B before each move, which is wrong against the stored A.
        f.w.btnB->click();
        SeedToDraw(c.drawn);
        c.button->click();
        // A draw of 450 reads the row again and shows its stored B with the cross; any other draw
        // shows neither.
        const bool again = c.drawn == 450;
        EXPECT_EQ(f.current(), c.drawn);
        EXPECT_EQ(f.shownNumber(), QString::number(c.drawn));
        EXPECT_EQ(f.w.lblUserAnswer->caption(), again ? QStringLiteral("B") : QString());
        EXPECT_EQ(visible(f.w.imgWrong), again);
    }
}

TEST(Moves, ABlankCellGoesToQuestion1WithoutRestartingTheCountdown)
{
    MainWindowFixture f;
    f.w.sbtnSJLX->click();
    // Random mode with delay item 5, on the blank cell 910 past the last question: Previous goes
    // to question 1 and the caption stays at 2.
    chooseDelay(f.w, 5);
    f.w.LocateTest(QStringLiteral("910"));
    f.w.lblAutoNext->setCaption(QStringLiteral("2"));
    f.w.btnPre->click();
    EXPECT_EQ(f.current(), 1);
    EXPECT_EQ(f.w.lblAutoNext->caption(), QStringLiteral("2"));
}

TEST(Moves, PlainCellsUnderAListModeCaptionGoToQuestion1)
{
    MainWindowFixture f;
    f.w.LocateTest(QStringLiteral("50"));
    // With the mode caption emptied, Next from cell 50 goes to question 1, not 51.
    f.w.lblTestType->setCaption(QString());
    f.w.btnNext->click();
    EXPECT_EQ(f.current(), 1);
}

// The label's caption after each tick, from the choice of an item.
QStringList ticks(TFrmMain &w, int count)
{
    // Runs the tick handler count times and collects the caption after each.
    QStringList captions;
    for (int i = 0; i < count; ++i) {
        w.tmAutoNextTimer();
        captions << w.lblAutoNext->caption();
    }
    return captions;
}

TEST(Countdown, CountsDownAndMovesOnTheTickAfterZero)
{
    MainWindowFixture f;
    chooseDelay(f.w, 1);
    // Item 1 gives N = 3 and a one-second interval; traced: 3, then 2, 1, 0, and the fourth tick
    // moves and shows 3 again.
    EXPECT_EQ(f.w.lblAutoNext->caption(), QStringLiteral("3"));
    EXPECT_TRUE(visible(f.w.lblAutoNext));
    EXPECT_EQ(f.w.tmAutoNext->interval(), 1000);
    EXPECT_EQ(ticks(f.w, 3), QStringList({QStringLiteral("2"), QStringLiteral("1"), QStringLiteral("0")}));
    EXPECT_EQ(f.current(), 1);
    // The fourth tick reads 0, moves, and starts again at N.
    EXPECT_EQ(ticks(f.w, 1), QStringList({QStringLiteral("3")}));
    EXPECT_EQ(f.current(), 2);
}

TEST(Countdown, TheEmptyLastItemMovesEvery27Ticks)
{
    MainWindowFixture f;
    // Item 24 has empty text yet gives N = 26: 26 ticks reach 0 and the 27th moves, so each move
    // takes 27 ticks.
    chooseDelay(f.w, 24);
    EXPECT_EQ(f.w.cbAutoNext->currentText(), QString());
    EXPECT_EQ(f.w.lblAutoNext->caption(), QStringLiteral("26"));
    ticks(f.w, 26);
    EXPECT_EQ(f.current(), 1);
    ticks(f.w, 1);
    EXPECT_EQ(f.current(), 2);
    ticks(f.w, 26);
    EXPECT_EQ(f.current(), 2);
    ticks(f.w, 1);
    EXPECT_EQ(f.current(), 3);
}

// Picks an item of the list the way the learner does: opens its drop-down and
// presses Enter on the item.
void pickInList(QComboBox *list, int index)
{
    list->showPopup();
    QAbstractItemView *view = list->view();
    // Making the item current in the drop-down view and pressing Return selects it as the learner
    // would.
    view->setCurrentIndex(list->model()->index(index, 0));
    QTest::keyClick(view, Qt::Key_Return);
    ASSERT_FALSE(view->isVisible()) << "the drop-down stayed open";
}

TEST(Countdown, PickingTheChosenDelayAgainLeavesTheCountdownRunning)
{
    MainWindowFixture f;
    ASSERT_NO_FATAL_FAILURE(pickInList(f.w.cbAutoNext, 1));
    EXPECT_EQ(f.w.lblAutoNext->caption(), QStringLiteral("3"));
    EXPECT_EQ(ticks(f.w, 1), QStringList({QStringLiteral("2")}));

    ASSERT_NO_FATAL_FAILURE(pickInList(f.w.cbAutoNext, 1));
    // Picking item 1 again leaves the countdown at 2; item 2 then sets it to 4.
    EXPECT_EQ(f.w.lblAutoNext->caption(), QStringLiteral("2")) << "the same item again restarted the countdown";

    ASSERT_NO_FATAL_FAILURE(pickInList(f.w.cbAutoNext, 2));
    EXPECT_EQ(f.w.lblAutoNext->caption(), QStringLiteral("4"));
}

TEST(Countdown, SwitchingItemsAndOff)
{
    MainWindowFixture f;
    chooseDelay(f.w, 1);
    ticks(f.w, 2);
    // Another timed item: the new N at once, the timer keeps its rhythm.
    chooseDelay(f.w, 8);
    // Item 8 gives 10 at once while the timer keeps ticking.
    EXPECT_EQ(f.w.lblAutoNext->caption(), QStringLiteral("10"));
    EXPECT_TRUE(f.w.tmAutoNext->isTicking());
    // Off: the label goes with its caption kept, the ticks stop.
    ticks(f.w, 3);
    // After three more ticks the caption is 7; turning the delay off hides the label, keeps 7,
    // sets the interval to 0 and stops the timer.
    chooseDelay(f.w, 0);
    EXPECT_FALSE(visible(f.w.lblAutoNext));
    EXPECT_EQ(f.w.lblAutoNext->caption(), QStringLiteral("7"));
    EXPECT_EQ(f.w.tmAutoNext->interval(), 0);
    EXPECT_FALSE(f.w.tmAutoNext->isTicking());
}

TEST(Countdown, RestartsOnMovesButNotOnCellClicks)
{
    MainWindowFixture f;
    chooseDelay(f.w, 2); // N = 4
    ticks(f.w, 2);
    // Clicking cell 6 (column 5, row 0) selects question 6 but leaves the countdown at 2; Next and
    // Previous each reset it to 4.
    QTest::mouseClick(f.w.sg->viewport(), Qt::LeftButton, {}, f.w.sg->CellRect(5, 0).center());
    EXPECT_EQ(f.current(), 6);
    EXPECT_EQ(f.w.lblAutoNext->caption(), QStringLiteral("2"));
    f.w.btnNext->click();
    EXPECT_EQ(f.w.lblAutoNext->caption(), QStringLiteral("4"));
    ticks(f.w, 1);
    f.w.btnPre->click();
    EXPECT_EQ(f.w.lblAutoNext->caption(), QStringLiteral("4"));
    // An answer that moves on restarts it too.
    RawExec(QStringLiteral("update tb_test set testType=1, Answer='A' where id=6"));
    // Going to 5 and back to 6 shows question 6 afresh with its updated Answer.
    f.w.LocateTest(QStringLiteral("5"));
    f.w.LocateTest(QStringLiteral("6"));
    ticks(f.w, 2);
    f.w.cbWrongAutoNext->setChecked(true);
    // C is wrong and the wrong-answer box is ticked, so the answer moves on to 7 and resets the
    // countdown to 4.
    f.w.btnC->click();
    EXPECT_EQ(f.current(), 7);
    EXPECT_EQ(f.w.lblAutoNext->caption(), QStringLiteral("4"));
}

TEST(Countdown, AMoveThatFailsStillStartsTheCountdownAgain)
{
    MainWindowFixture f;
    chooseDelay(f.w, 1);
    ticks(f.w, 3);
    // The next question cannot be read: the bank has lost its table.
    RawExec(QStringLiteral("alter table tb_test rename to tb_gone"));
    // After three ticks the caption is 0, so this tick moves; the read of the next question
    // throws, yet the caption is back at 3 and question 1 stays selected.
    EXPECT_THROW(f.w.tmAutoNextTimer(), Exception);
    EXPECT_EQ(f.w.lblAutoNext->caption(), QStringLiteral("3"));
    EXPECT_EQ(f.current(), 1);
}

TEST(Countdown, KeepsMovingWhileAModalWindowIsOpen)
{
    MainWindowFixture f;
    f.w.cbAutoNext->setCurrentIndex(1);
    f.w.cbAutoNextChange();
    // Caption 0 means the next tick of the running timer moves to question 2.
    f.w.lblAutoNext->setCaption(QStringLiteral("0"));
    Form *about = nullptr;
    for (Form *form : Application::instance()->forms()) {
        if (form->objectName() == QStringLiteral("FrmAbout")) {
            about = form;
        }
    }
    ASSERT_NE(about, nullptr);
    int during = 0;
    // While the modal About window is open, the handler waits one and a half seconds so the timer
    // can tick, records the current question, then closes the window; the current question must be
    // 2.
    whenModal([&](QWidget *modal) {
        QTest::qWait(1500);
        during = f.current();
        modal->close();
    });
    about->showModal();
    EXPECT_EQ(during, 2);
}

} // namespace
