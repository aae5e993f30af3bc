/*
 * Covers how the window enters each practice mode: the first showing, the sequential and random
 * buttons, and the three dialogs that build List-mode sheets. A dialog is answered by choose,
 * which queues a handler through whenModal that ticks a radio button and clicks a choice once the
 * dialog opens; the test then compares the mode caption, the sheet cells, the current cell and
 * counts of rows in the bank. Each mode that starts clears every userAnswer but keeps the
 * easyWrong flags. Failures covered are a missing bank at the first showing, a dialog closed
 * without a choice and a failing count query.
 */
#include "platform/ImageBox.h"
#include "platform/Label.h"
#include "platform/Random.h"
#include "platform/StringGrid.h"
#include "practice/CTLXFrm.h"
#include "practice/MainFrm.h"
#include "practice/SheetCell.h"
#include "practice/ZJLXFrm.h"
#include "practice/ZXLXFrm.h"
#include "store/SQLiteHelper.h"
#include "support/MainWindow.h"
#include "support/Modal.h"
#include "support/Widgets.h"

#include <QApplication>
#include <QFile>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>

#include <gtest/gtest.h>

namespace
{

int count(const char *where)
{
    // Counts the rows matching a where clause that is pasted into the SQL text as given.
    return RawScalar(QStringLiteral("select count(*) from tb_test where ") + QString::fromLatin1(where)).toInt();
}

// Clicks a choice in the next practice dialog that opens.
void choose(QRadioButton *radio, QToolButton *button)
{
    // The handler is queued before the opener is clicked, so it runs once the dialog opens inside
    // that click.
    whenModal([radio, button](QWidget *) {
        // The wrong-question dialog has no radio buttons, so its cases pass null.
        if (radio) {
            radio->setChecked(true);
        }
        button->click();
    });
}

QStringList idsOf(const QString &sql)
{
    QStringList ids;
    // Collects the first column of each result row as a string, in the order the query returns
    // them.
    for (auto t = QueryTable(sql); !t->Eof(); t->Next()) {
        ids << t->FieldAsString(0);
    }
    return ids;
}

TEST(FirstShowing, SequentialPracticeAtQuestion1WithLastRunsAnswersGone)
{
    // The fixture leaves the window unshown, so show() performs the first-showing setup that the
    // test checks.
    MainWindowFixture f(false);
    RawExec(QStringLiteral("update tb_test set userAnswer='A', easyWrong='Y' where id in (1, 5, 700)"));
    f.w.show();
    QApplication::processEvents();

    EXPECT_EQ(f.w.lblTestType->caption(), QString::fromUtf8("顺序练习"));
    EXPECT_EQ(f.shownNumber(), QStringLiteral("1"));
    EXPECT_EQ(f.current(), 1);
    // 902 questions at 20 cells a row: (902 + 19) / 20 = 46 rows.
    EXPECT_EQ(f.w.sg->RowCount(), 46);
    EXPECT_EQ(f.cell(902), QStringLiteral("902"));
    EXPECT_EQ(f.w.lblUserAnswer->caption(), QString());
    EXPECT_EQ(count("userAnswer<>''"), 0);
    // Answers are cleared at the first showing but all three easyWrong flags remain.
    EXPECT_EQ(count("easyWrong='Y'"), 3);
}

TEST(FirstShowing, WithoutABankTheWindowStillOpensAfterTheErrorBox)
{
    MainWindowFixture f(false);
    QFile::remove(QStringLiteral("zuf2013.db"));
    QString message;
    closeNextMessageBox(&message);
    f.w.show();
    QApplication::processEvents();
    EXPECT_TRUE(f.w.isVisible());
    // The window still opens with its default captions and a full numbered sheet, so the grid does
    // not depend on the bank.
    EXPECT_TRUE(message.startsWith(QStringLiteral("Error executing SQL.\nError [1]: SQL error or missing database.")))
        << message.toStdString();
    EXPECT_EQ(f.w.lblTestType->caption(), QString::fromUtf8("顺序练习"));
    EXPECT_EQ(f.w.lblQuestion->caption(), QString::fromUtf8("题目"));
    EXPECT_EQ(f.cell(902), QStringLiteral("902"));
}

TEST(SequentialPractice, RenumbersForgetsAnswersAndGoesBackToQuestion1)
{
    MainWindowFixture f;
    RawExec(QStringLiteral("update tb_test set testType=1, Answer='A' where id in (1, 17)"));
    f.w.LocateTest(QStringLiteral("17"));
    f.w.btnB->click();
    RawExec(QStringLiteral("update tb_test set easyWrong='Y' where id=17"));
    // Question 1 answered and still selected: only the bank, read after the answers
    // are gone, can take its answer and cross off the screen.
    f.w.LocateTest(QStringLiteral("1"));
    f.w.btnB->click();
    // The sequential button renumbers the sheet, so both marked cells go back to plain numbers and
    // question 1 shows with no recorded answer.
    f.w.sbtnSXLX->click();
    EXPECT_EQ(f.cell(1), QStringLiteral("1"));
    EXPECT_EQ(f.cell(17), QStringLiteral("17"));
    EXPECT_EQ(f.current(), 1);
    EXPECT_EQ(f.shownNumber(), QStringLiteral("1"));
    EXPECT_EQ(f.w.lblUserAnswer->caption(), QString());
    EXPECT_FALSE(visible(f.w.imgCorrect) || visible(f.w.imgWrong));
    EXPECT_EQ(count("userAnswer<>''"), 0);
    // Only the flag set on row 17 by hand survives.
    EXPECT_EQ(count("easyWrong='Y'"), 1);

    // From any question, the button always returns to question 1.
    f.w.LocateTest(QStringLiteral("40"));
    f.w.sbtnSXLX->click();
    EXPECT_EQ(f.current(), 1);
    EXPECT_EQ(f.shownNumber(), QStringLiteral("1"));
}

TEST(RandomPractice, StartsAtTheDrawnQuestionAndSelectsItsCell)
{
    MainWindowFixture f;
    // The drawn question answered and selected beforehand: the start forgets the
    // answer before it shows the question.
    RawExec(QStringLiteral("update tb_test set testType=1, Answer='A' where id=902"));
    f.w.LocateTest(QStringLiteral("902"));
    f.w.btnB->click();
    // The last question drawn: the whole range is reachable.
    SeedToDraw(902);
    f.w.sbtnSJLX->click();
    EXPECT_EQ(f.w.lblTestType->caption(), QString::fromUtf8("随机练习"));
    EXPECT_EQ(f.shownNumber(), QStringLiteral("902"));
    EXPECT_EQ(f.current(), 902);
    EXPECT_EQ(f.cell(902), QStringLiteral("902"));
    EXPECT_EQ(f.w.lblUserAnswer->caption(), QString());
    EXPECT_FALSE(visible(f.w.imgCorrect) || visible(f.w.imgWrong));
    EXPECT_EQ(count("userAnswer<>''"), 0);

    // A fixed seed keeps the 40 draws repeatable; each must lie in 1 to 902 and select the cell of
    // the question it shows.
    RandomSeed(12345);
    for (int i = 0; i < 40; ++i) {
        f.w.sbtnSJLX->click();
        const int shown = f.shownNumber().toInt();
        EXPECT_GE(shown, 1);
        EXPECT_LE(shown, 902);
        EXPECT_EQ(f.current(), shown);
    }
    // Random practice keeps the plain numbered sheet: first, middle and last cells hold their
    // number and no mark.
    for (int k : {1, 450, 902}) {
        EXPECT_EQ(f.cell(k), QString::number(k));
    }
}

// Each case gives the opener, the radio button and choice to click, the expected mode caption, the
// where filter the sheet must match, and whether the order is shuffled.
TEST(ListModes, EachDialogChoiceBuildsItsSheet)
{
    MainWindowFixture f;
    RawExec(QStringLiteral("update tb_test set easyWrong='Y' where id in (3, 30, 300)"));
    const struct {
        const char *name;
        QToolButton *opener; // the main window's button for the dialog
        QRadioButton *radio; // none in the wrong-question dialog
        QToolButton *choice;
        const char *mode;
        const char *where;
        bool shuffled;
    } cases[] = {
        {"chapter 4 in order", f.w.sbtnZJLX, FrmZJLX->rbtn4, FrmZJLX->sbtnSXLX, "章节练习-顺序练习", "bigCategory = 4",
         false},
        {"chapter 2 shuffled", f.w.sbtnZJLX, FrmZJLX->rbtn2, FrmZJLX->sbtnSJLX, "章节练习-随机练习", "bigCategory = 2",
         true},
        {"picture questions in order", f.w.sbtnZXLX, FrmZXLX->rbtn2, FrmZXLX->sbtnSXLX, "专项练习-顺序练习",
         "testCategory = 2", false},
        {"true/false shuffled", f.w.sbtnZXLX, FrmZXLX->rbtn4, FrmZXLX->sbtnSJLX, "专项练习-随机练习", "testType = 2",
         true},
        {"wrong questions in order", f.w.sbtnCTLX, nullptr, FrmCTLX->sbtnSXLX, "错题练习-顺序练习", "easyWrong='Y'",
         false},
    };
    for (const auto &c : cases) {
        // Row 7 gets an answer before every case, so each mode start is shown to clear it again.
        RawExec(QStringLiteral("update tb_test set userAnswer='A' where id=7"));
        choose(c.radio, c.choice);
        c.opener->click();
        const QString where = QString::fromLatin1(c.where);
        const QStringList expected = idsOf(QStringLiteral("select id from tb_test where ") + where);
        EXPECT_EQ(f.w.lblTestType->caption(), QString::fromUtf8(c.mode)) << c.name;
        // Rows are the question count rounded up to whole rows of 20; the three flagged questions,
        // for instance, give (3 + 19) / 20 = 1 row.
        EXPECT_EQ(f.w.sg->RowCount(), (expected.size() + 19) / 20) << c.name;
        QStringList sheet;
        for (int k = 1; k <= expected.size(); ++k) {
            // ReadCell splits a List-mode cell into its number and id; the numbers must run 1 to n
            // in order.
            const CellRef cell = ReadCell(f.cell(k));
            EXPECT_EQ(cell.number, QString::number(k)) << c.name;
            sheet << cell.id;
        }
        // The cell after the last question is empty.
        EXPECT_EQ(f.cell(expected.size() + 1), QString()) << c.name;
        // Shuffled sheets must hold the same ids as the query, compared after sorting; in-order
        // sheets must match the query order exactly.
        if (c.shuffled) {
            QStringList a = sheet, b = expected;
            a.sort();
            b.sort();
            EXPECT_EQ(a, b) << c.name;
        } else {
            EXPECT_EQ(sheet, expected) << c.name;
        }
        EXPECT_EQ(f.current(), 1) << c.name;
        EXPECT_EQ(f.shownNumber(), QStringLiteral("1")) << c.name;
        EXPECT_EQ(count("userAnswer<>''"), 0) << c.name;
        // The three flags set at the start survive every mode start.
        EXPECT_EQ(count("easyWrong='Y'"), 3) << c.name;
    }
}

TEST(ListModes, AnEmptyWrongQuestionSetEmptiesTheSheetAndKeepsTheQuestion)
{
    MainWindowFixture f;
    f.w.LocateTest(QStringLiteral("33"));
    const QString before = f.w.lblQuestion->caption();
    choose(nullptr, FrmCTLX->sbtnSJLX);
    f.w.sbtnCTLX->click();
    EXPECT_EQ(f.w.lblTestType->caption(), QString::fromUtf8("错题练习-随机练习"));
    // Starting from question 33, the mode caption changes but the sheet is emptied and the
    // question text stays on screen.
    f.expectEmptySheetKeeping(before);
}

TEST(ListModes, BackToSequentialLeavesPlainCells)
{
    MainWindowFixture f;
    choose(FrmZJLX->rbtn4, FrmZJLX->sbtnSXLX);
    f.w.sbtnZJLX->click();
    f.w.sbtnSXLX->click();
    // Back in sequential practice the sheet is again 46 rows of plain numbers, including cells 109
    // and 110 on both sides of a row boundary.
    EXPECT_EQ(f.w.sg->RowCount(), 46);
    for (int k : {1, 2, 109, 110, 902}) {
        EXPECT_EQ(f.cell(k), QString::number(k)) << k;
    }
}

TEST(ListModes, ADialogClosedWithoutAChoiceChangesNothing)
{
    MainWindowFixture f;
    f.w.LocateTest(QStringLiteral("17"));
    f.w.btnC->click();
    const QString mark = f.cell(17);
    // The dialog is closed without any choice: the mode, the marked cell, the current question and
    // the one stored answer all remain.
    whenModal([](QWidget *dialog) { dialog->close(); });
    f.w.sbtnZXLX->click();
    EXPECT_EQ(f.w.lblTestType->caption(), QString::fromUtf8("顺序练习"));
    EXPECT_EQ(f.cell(17), mark);
    EXPECT_EQ(f.current(), 17);
    EXPECT_EQ(count("userAnswer<>''"), 1);
}

TEST(ListModes, AFailedCountQueryShowsOnlyItsErrorBox)
{
    MainWindowFixture f;
    f.w.LocateTest(QStringLiteral("17"));
    f.w.btnC->click();
    // Renaming the table makes the dialog's count query fail.
    RawExec(QStringLiteral("alter table tb_test rename to tb_other"));
    QString message;
    // Inside the dialog the handler first queues the closing of the error box, then clicks the
    // choice, so the box raised by that click is caught.
    whenModal([&message](QWidget *) {
        closeNextMessageBox(&message);
        FrmZJLX->sbtnSXLX->click();
    });
    f.w.sbtnZJLX->click();
    QApplication::processEvents();
    EXPECT_TRUE(message.startsWith(QStringLiteral("Error executing SQL"))) << message.toStdString();
    EXPECT_EQ(f.w.lblTestType->caption(), QString::fromUtf8("顺序练习"));
    EXPECT_EQ(f.w.sg->RowCount(), 46);
    RawExec(QStringLiteral("alter table tb_other rename to tb_test"));
    // The answer is still stored once the table is back, so the failed query left the bank's
    // answers untouched along with the mode caption and sheet.
    EXPECT_EQ(count("userAnswer<>''"), 1);
}

} // namespace
