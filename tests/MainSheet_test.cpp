/*
 * Exercises the main window's answer sheet, a 20-column grid in which cell k sits at column (k-1)
 * % 20 and row (k-1) / 20. The tests cover how InitGrid, ResizeGrid, LocateTest, LoadTestList, the
 * cell-selection handler and cell drawing work on it. Each test builds a fresh MainWindowFixture
 * and, where the order of moves matters, logs selections as (column, row, number then shown)
 * triples. It then checks cell texts, the current cell, the shown number and the question label.
 * Expected ids come from the same bank through QueryTable, and RawExec reshapes or breaks that
 * bank on purpose.
 */
#include "platform/Label.h"
#include "platform/StringGrid.h"
#include "practice/MainFrm.h"
#include "practice/SheetCell.h"
#include "practice/ZJLXFrm.h"
#include "store/SQLiteHelper.h"
#include "support/MainWindow.h"
#include "support/Modal.h"
#include "support/Screen.h"

#include <QApplication>
#include <QPushButton>
#include <QRadioButton>
#include <QSet>
#include <QTest>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>

namespace
{

using Selection = MainWindowFixture::Selection;

QString ids(const QString &sql);

TEST(InitGrid, NumbersTheSheetRowByRow)
{
    // Each case pairs a question count with the rows it needs at 20 per row: 902 needs 46 rows,
    // since 45 rows hold only 900. A count of 0 still leaves one empty row.
    const struct {
        int n;
        int rows;
    } cases[] = {{902, 46}, {20, 1}, {21, 2}, {0, 1}};
    for (const auto &c : cases) {
        MainWindowFixture f(false);
        f.w.InitGrid(c.n);
        EXPECT_EQ(f.w.sg->RowCount(), c.rows) << c.n;
        // Every cell up to the last row is checked, so the cells past the count (903 to 920 for
        // 902) must be empty, not merely absent.
        for (int k = 1; k <= c.rows * 20; ++k) {
            EXPECT_EQ(f.cell(k), k <= c.n ? QString::number(k) : QString()) << "n " << c.n << " cell " << k;
        }
    }
}

TEST(InitGrid, OverAMarkedSheetRemovesMarksAndSuffixesWithoutMoving)
{
    MainWindowFixture f;
    f.w.lblTestType->setCaption(QString::fromUtf8("章节练习-顺序练习"));
    // The three cells are a right-marked list-mode cell, an unmarked list-mode cell and a
    // wrong-marked plain number, one of each kind InitGrid must strip back to its bare number.
    f.w.sg->setCells(2, 0, MarkedListModeCell(QStringLiteral("3"), RightMark, QStringLiteral("77")));
    f.w.sg->setCells(3, 0, ListModeCell(QStringLiteral("4"), QStringLiteral("78")));
    f.w.sg->setCells(4, 0, QStringLiteral("5") + WrongMark);
    f.w.LocateTest(QStringLiteral("4"));
    const QString before = f.w.lblQuestion->caption();
    // Logging starts only after the move to cell 4, so any selection InitGrid itself raises shows
    // up in f.selections.
    f.logSelections();

    f.w.InitGrid(902);

    EXPECT_EQ(f.cell(3), QStringLiteral("3"));
    EXPECT_EQ(f.cell(4), QStringLiteral("4"));
    EXPECT_EQ(f.cell(5), QStringLiteral("5"));
    // Renumbering keeps the current cell at 4 and runs no selection handler, so the question on
    // screen is the one shown before the call.
    EXPECT_EQ(f.current(), 4);
    EXPECT_TRUE(f.selections.empty());
    EXPECT_EQ(f.w.lblQuestion->caption(), before);
}

TEST(ResizeGrid, ColumnWidthRoundsHalvesToEven)
{
    MainWindowFixture f(false);
    const struct {
        int width;
        int column;
    } cases[] = {{820, 38}, {830, 38}, {850, 40}, {870, 40}};
    for (const auto &c : cases) {
        // The height stays at the sheet's 224 so that only the width drives the column size.
        f.w.sg->resize(c.width, 224);
        f.w.ResizeGrid();
        for (int col = 0; col < 20; ++col) {
            ASSERT_EQ(f.w.sg->ColWidths(col), c.column) << c.width;
        }
    }
}

TEST(ResizeGrid, FirstShowingAndResizingFitTheColumns)
{
    MainWindowFixture f;
    // The first showing must already fit the columns to the 820-pixel sheet.
    EXPECT_EQ(f.w.sg->ColWidths(0), 38);
    // Growing the window by 200 x 100 widens the sheet by the same 200, from 820 to 1020, so each
    // column becomes 48.
    f.w.resize(939 + 200, 668 + 100);
    // The resize reaches the sheet only through queued events, so they are run before measuring.
    QApplication::processEvents();
    EXPECT_EQ(f.w.sg->width(), 1020);
    EXPECT_EQ(f.w.sg->ColWidths(19), 48);
}

TEST(LocateTest, RunsTheSelectionHandlerForTheCellsItPasses)
{
    const struct {
        const char *name;
        int from;
        int to;
        // Each entry is a (column, row, number then shown) triple logged by the selection handler.
        std::vector<Selection> expected;
        QString shownAfter;
    } cases[] = {
        {"both differ: intermediate, then target",
         1,
         45,
         {{4, 0, QStringLiteral("5")}, {4, 2, QStringLiteral("45")}},
         QStringLiteral("45")},
        {"only the column", 1, 7, {{6, 0, QStringLiteral("7")}}, QStringLiteral("7")},
        {"only the row", 1, 41, {{0, 2, QStringLiteral("41")}}, QStringLiteral("41")},
        {"the current cell: nothing", 1, 1, {}, QStringLiteral("1")},
        {"903 from 902: the empty cell, 902 stays", 902, 903, {{2, 45, QStringLiteral("902")}}, QStringLiteral("902")},
    };
    // LocateTest moves the column first, on the current row, and then the row. For 1 to 45 this
    // passes cell 5 at (4, 0) before reaching (4, 2). A move that changes only one of them raises
    // a single selection, and a move to the current cell raises none.
    for (const auto &c : cases) {
        MainWindowFixture f;
        // The first move happens before logging starts, so only the second move's selections are
        // compared.
        f.w.LocateTest(QString::number(c.from));
        f.logSelections();
        f.w.LocateTest(QString::number(c.to));
        EXPECT_EQ(f.selections, c.expected) << c.name;
        EXPECT_EQ(f.current(), c.to) << c.name;
        // Cell 903 exists on the 46th row but is empty. Selecting it leaves 902 on screen while
        // current() still reports 903.
        EXPECT_EQ(f.shownNumber(), c.shownAfter) << c.name;
    }
}

TEST(LocateTest, ANumberOutsideTheSheetMovesNothing)
{
    // 921 lies past the last cell, and 0 and -3 lie before the first. Each must throw before the
    // current cell or the selection log changes.
    for (const char *number : {"921", "0", "-3"}) {
        MainWindowFixture f;
        f.w.LocateTest(QStringLiteral("30"));
        f.logSelections();
        EXPECT_THROW(f.w.LocateTest(QString::fromLatin1(number)), EInvalidGridOperation) << number;
        EXPECT_EQ(f.current(), 30) << number;
        EXPECT_TRUE(f.selections.empty()) << number;
    }
    MainWindowFixture f;
    // A number that is not an integer fails in conversion, with a different exception type.
    EXPECT_THROW(f.w.LocateTest(QStringLiteral("x")), EConvertError);
}

// The bank's ids of a query, in its order.
QStringList idList(const QString &sql)
{
    // Reads the id column by name rather than by position, so the query may select more columns.
    QStringList list;
    auto table = QueryTable(sql);
    for (; !table->Eof(); table->Next()) {
        list << table->FieldAsString(table->FieldIndex(QStringLiteral("id")));
    }
    return list;
}

// The same, joined by ",".
QString ids(const QString &sql)
{
    return idList(sql).join(QLatin1Char(','));
}

// The same query feeds LoadTestList and the expected id list, so both see one order. Later tests
// append a limit clause to it.
const QString kChapter4 = QStringLiteral(" select id from tb_test  where bigCategory = 4");

TEST(LoadTestList, AnEmptySqlChangesNothing)
{
    MainWindowFixture f;
    f.w.LocateTest(QStringLiteral("215"));
    f.w.LoadTestList(QString(), QStringLiteral("109"));
    // An empty query leaves the 902-cell sheet, its 46 rows and the current cell 215 as they were,
    // even with a count of 109.
    EXPECT_EQ(f.w.sg->RowCount(), 46);
    EXPECT_EQ(f.current(), 215);
    EXPECT_EQ(f.cell(215), QStringLiteral("215"));
    EXPECT_EQ(f.shownNumber(), QStringLiteral("215"));
}

TEST(LoadTestList, ACountOfZeroWithoutRowsLeavesOneEmptyRowAndTheQuestionOnScreen)
{
    MainWindowFixture f;
    f.w.lblTestType->setCaption(QString::fromUtf8("错题练习-顺序练习"));
    const QString before = f.w.lblQuestion->caption();
    // The query selects no rows and the count is 0, so the sheet shrinks to one empty row.
    f.w.LoadTestList(QStringLiteral(" select id from tb_test where easyWrong='Y' "), QStringLiteral("0"));
    f.expectEmptySheetKeeping(before);
}

TEST(LoadTestList, FillsTheSheetWithTheIdsInTheQuerysOrder)
{
    MainWindowFixture f;
    f.w.lblTestType->setCaption(QString::fromUtf8("章节练习-顺序练习"));
    f.w.LoadTestList(kChapter4, QStringLiteral("109"));

    const QStringList expected = ids(kChapter4).split(QLatin1Char(','));
    // Guards the bank: with fewer than 109 chapter-4 questions, the cell checks below would test
    // the wrong thing.
    ASSERT_EQ(expected.size(), 109);
    // 109 questions take 6 rows: 5 full rows of 20 plus 9 on the sixth, leaving cells 110 to 120
    // empty.
    EXPECT_EQ(f.w.sg->RowCount(), 6);
    for (int k = 1; k <= 120; ++k) {
        EXPECT_EQ(f.cell(k), k <= 109 ? ListModeCell(QString::number(k), expected.at(k - 1)) : QString()) << k;
    }
    EXPECT_EQ(f.current(), 1);
    EXPECT_EQ(f.shownNumber(), QStringLiteral("1"));
    // Question 1 of the list is the first id's question, shown under the number 1.
    auto row = QueryTable(QStringLiteral("select question from tb_test where id=") + expected.first());
    EXPECT_TRUE(f.w.lblQuestion->caption().contains(row->FieldAsString(0)));
}

TEST(LoadTestList, CuttingTheRowsUnderTheCurrentCellShowsTheCellsItPasses)
{
    MainWindowFixture f;
    f.w.LocateTest(QStringLiteral("215"));
    f.w.lblTestType->setCaption(QString::fromUtf8("章节练习-顺序练习"));
    f.logSelections();
    // Cell 215 is at column 14, row 10. Cutting the sheet to 6 rows first drops the row to 5 at
    // the same column, which is an empty cell. The column then moves to 0 (cell 101), and the row
    // moves to 0 (cell 1).
    f.w.LoadTestList(kChapter4, QStringLiteral("109"));
    const std::vector<Selection> expected = {
        {14, 5, QStringLiteral("215")}, // empty at that moment: nothing shown
        {0, 5, QStringLiteral("101")},
        {0, 0, QStringLiteral("1")},
    };
    EXPECT_EQ(f.selections, expected);
    EXPECT_EQ(f.shownNumber(), QStringLiteral("1"));
}

TEST(LoadTestList, AListShorterThanItsCountLeavesNoNumberedCellWithoutItsId)
{
    MainWindowFixture f;
    f.w.lblTestType->setCaption(QString::fromUtf8("章节练习-顺序练习"));
    // The query returns 100 ids while the count says 109, so cells 101 to 109 are numbered by the
    // count but have no id.
    f.w.LoadTestList(kChapter4 + QStringLiteral(" limit 100"), QStringLiteral("109"));
    for (int k = 1; k <= 120; ++k) {
        const QString text = f.cell(k);
        if (k <= 100) {
            // Every filled list-mode cell holds a comma between number and id, so a comma marks a
            // cell that received its id.
            EXPECT_TRUE(text.contains(QLatin1Char(','))) << k;
        } else {
            EXPECT_EQ(text, QString()) << k;
        }
    }
}

TEST(LoadTestList, IdsThatAreNotPlainNumbersLeaveTheirCellsEmptyAndTakeNoAnswer)
{
    MainWindowFixture f;
    // A bank whose id column keeps any text as it stands.
    const QString schema =
        QString::fromUtf8(RawScalar(QStringLiteral("select sql from sqlite_master where name='tb_test'")));
    ASSERT_TRUE(schema.contains(QStringLiteral("id INTEGER PRIMARY KEY")));
    RawExec(QString(schema)
                .replace(QStringLiteral("tb_test"), QStringLiteral("t"))
                .replace(QStringLiteral("id INTEGER PRIMARY KEY"), QStringLiteral("id TEXT PRIMARY KEY")));
    RawExec(QStringLiteral("insert into t select * from tb_test"));
    RawExec(QStringLiteral("drop table tb_test"));
    RawExec(QStringLiteral("alter table t rename to tb_test"));
    // Four questions of chapter 4, away from the start of the list, get ids that a
    // cell reader would cut down to 1, 7, 8 and 9.
    const QStringList before = idList(kChapter4);
    ASSERT_GE(before.size(), 12);
    const struct {
        int position;
        const char *id;
    } bad[] = {{2, "1 or 1=1"}, {5, "7 "}, {6, " 8"}, {11, "9,10"}};
    for (const auto &b : bad) {
        // Each replaced question must start with an id above 10, so the ids 1, 7, 8, 9 and 10 that
        // the bad texts resemble belong to other questions. An answer written there would show up
        // in the final comparison.
        ASSERT_GT(before.at(b.position - 1).toInt(), 10);
        RawExec(QStringLiteral("update tb_test set id='") + QString::fromLatin1(b.id) + QStringLiteral("' where id='") +
                before.at(b.position - 1) + QLatin1Char('\''));
    }
    const QStringList list = idList(kChapter4);
    ASSERT_EQ(list.size(), before.size());

    // The learner's way in: the chapter button and chapter 4 in order.
    whenModal([](QWidget *) {
        FrmZJLX->rbtn4->setChecked(true);
        FrmZJLX->sbtnSXLX->click();
    });
    f.w.sbtnZJLX->click();
    ASSERT_EQ(f.w.lblTestType->caption(), QString::fromUtf8("章节练习-顺序练习"));
    QStringList plain;
    for (int k = 1; k <= list.size(); ++k) {
        const QString &id = list.at(k - 1);
        // A cell whose id is not plain stays empty, yet keeps its place in the numbering.
        const bool isPlain = IsPlainId(id);
        EXPECT_EQ(f.cell(k), isPlain ? ListModeCell(QString::number(k), id) : QString()) << k;
        if (isPlain) {
            plain << id;
        }
    }
    EXPECT_EQ(plain.size(), list.size() - 4);
    EXPECT_EQ(f.shownNumber(), QStringLiteral("1"));

    // An answer in each of the first 12 cells, the four empty ones among them, as
    // the learner would give it.
    QStringList expected;
    for (int k = 1; k <= 12; ++k) {
        f.w.LocateTest(QString::number(k));
        // A question shows either the letter buttons or the true/false buttons. Clicking the first
        // visible one answers it whatever its kind.
        for (QPushButton *button : {f.w.btnA, f.w.btnCorrect}) {
            if (button->isVisibleTo(&f.w)) {
                button->click();
                break;
            }
        }
        if (IsPlainId(list.at(k - 1))) {
            expected << list.at(k - 1);
        }
    }
    for (const auto &b : bad) {
        // Answering must not have written anything into the four empty cells either.
        EXPECT_EQ(f.cell(b.position), QString()) << b.position;
    }
    // Only the list's own questions hold an answer: none of 1, 7, 8, 9 or 10.
    QStringList answered = idList(QStringLiteral("select id from tb_test where userAnswer<>''"));
    answered.sort();
    expected.sort();
    EXPECT_EQ(answered, expected);
}

TEST(LoadTestList, AFailingQueryLeavesThePlainNumbersAndSelectsNothing)
{
    MainWindowFixture f;
    f.w.LocateTest(QStringLiteral("3"));
    f.w.lblTestType->setCaption(QString::fromUtf8("章节练习-顺序练习"));
    EXPECT_THROW(f.w.LoadTestList(QStringLiteral("select id from no_such_table"), QStringLiteral("25")),
                 ESQLiteException);
    // The sheet is already cut to the 2 rows that 25 questions need before the query fails. Its
    // cells keep their plain numbers and the current cell stays at 3.
    EXPECT_EQ(f.w.sg->RowCount(), 2);
    EXPECT_EQ(f.cell(25), QStringLiteral("25"));
    EXPECT_EQ(f.current(), 3);
}

TEST(SelectCell, ReadsTheCellByTheModeCaption)
{
    MainWindowFixture f;
    // Sequential practice: a marked plain cell shows its own number.
    f.w.sg->setCells(11, 0, QStringLiteral("12") + WrongMark);
    // Setting the column triggers the selection handler, which reads the cell under the default
    // caption.
    f.w.sg->setCol(11);
    EXPECT_EQ(f.shownNumber(), QStringLiteral("12"));

    // List mode: the number from the cell, the question of its id.
    f.w.lblTestType->setCaption(QString::fromUtf8("专项练习-顺序练习"));
    f.w.sg->setCells(4, 1, MarkedListModeCell(QStringLiteral("25"), RightMark, QStringLiteral("312")));
    // The row and the column are set one after the other, so the handler runs at (4, 1) only after
    // both have moved.
    f.w.sg->setRow(1);
    f.w.sg->setCol(4);
    EXPECT_EQ(f.shownNumber(), QStringLiteral("25"));
    auto row = QueryTable(QStringLiteral("select question from tb_test where id=312"));
    EXPECT_TRUE(f.w.lblQuestion->caption().contains(row->FieldAsString(0)));

    // List mode: an empty cell and a cell without "," show nothing.
    const QString before = f.w.lblQuestion->caption();
    // Both cells are selected in turn. An empty list-mode cell and one without a comma leave the
    // earlier question on screen.
    f.w.sg->setCells(5, 1, QString());
    f.w.sg->setCol(5);
    f.w.sg->setCells(6, 1, QStringLiteral("27"));
    f.w.sg->setCol(6);
    EXPECT_EQ(f.w.lblQuestion->caption(), before);
}

TEST(SelectCell, AFailingQuestionLeavesTheCurrentCellWhereItWas)
{
    MainWindowFixture f;
    f.w.LocateTest(QStringLiteral("4"));
    // Every question fails from here on: the bank has lost its table.
    RawExec(QStringLiteral("alter table tb_test rename to tb_gone"));

    // Through the program: the error goes on to the caller.
    EXPECT_THROW(f.w.LocateTest(QStringLiteral("9")), Exception);
    EXPECT_EQ(f.current(), 4);

    // Through a click: the error box, and the cell stays.
    QString message;
    closeNextMessageBox(&message);
    // Cell (8, 0) is number 9, the same target as the programmatic move above.
    const QRect target = f.w.sg->CellRect(8, 0);
    QTest::mouseClick(f.w.sg->viewport(), Qt::LeftButton, {}, target.center());
    EXPECT_TRUE(message.contains(QStringLiteral("no such table"))) << message.toStdString();
    EXPECT_EQ(f.current(), 4);
}

// The sheet repaints only what a change touches; the screen must then show what a
// full paint shows, marked cells included.
TEST(DrawCell, AMarkAndAMoveRepaintToThePixelsOfAFullPaint)
{
    MainWindowFixture f;
    QApplication::processEvents();
    QWidget *view = f.w.sg->viewport();
    const std::function<void()> steps[] = {
        [&f] { f.w.sg->setCells(1, 0, QStringLiteral("2") + RightMark); },
        [&f] { f.w.LocateTest(QStringLiteral("23")); },
        [&f] { f.w.sg->setCells(2, 1, QStringLiteral("23") + WrongMark); },
        [&f] { f.w.LocateTest(QStringLiteral("2")); },
    };
    int n = 0;
    for (const auto &step : steps) {
        SCOPED_TRACE(++n);
        step();
        QApplication::processEvents();
        // OnScreen reads what the partial repaints left on the view, and the grab paints the whole
        // view afresh. Converting to RGB32 lets the two compare pixel for pixel.
        const QImage shown = OnScreen(view);
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown, view->grab().toImage().convertToFormat(QImage::Format_RGB32));
    }
}

TEST(DrawCell, MarkedCellsAreGreenWithWhiteOrRedText)
{
    MainWindowFixture f;
    f.w.sg->setCells(1, 0, QStringLiteral("2") + RightMark);
    f.w.sg->setCells(2, 0, QStringLiteral("3") + WrongMark);
    const QImage image = f.w.sg->viewport()->grab().toImage();

    const auto colours = [&image](const QRect &rect) {
        QSet<QRgb> set;
        for (int y = rect.top(); y <= rect.bottom(); ++y) {
            for (int x = rect.left(); x <= rect.right(); ++x) {
                // Masking with 0xFFFFFF drops the alpha byte, so only the RGB value is compared.
                set.insert(image.pixel(x, y) & 0xFFFFFF);
            }
        }
        return set;
    };
    const QSet<QRgb> right = colours(f.w.sg->CellRect(1, 0));
    const QSet<QRgb> wrong = colours(f.w.sg->CellRect(2, 0));
    const QSet<QRgb> plain = colours(f.w.sg->CellRect(3, 0));
    // Both marks paint a green 0x008000 cell. The right mark writes white text and the wrong mark
    // red text, while a plain cell shows 0x008080 and no green.
    EXPECT_TRUE(right.contains(0x008000u));
    EXPECT_TRUE(right.contains(0xFFFFFFu));
    EXPECT_FALSE(right.contains(0xFF0000u));
    EXPECT_TRUE(wrong.contains(0x008000u));
    EXPECT_TRUE(wrong.contains(0xFF0000u));
    EXPECT_TRUE(plain.contains(0x008080u));
    EXPECT_FALSE(plain.contains(0x008000u));
}

} // namespace
