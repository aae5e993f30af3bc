/*
 * Tests a string grid widget through its public API: assigning the current column and row,
 * changing the counts, cell geometry and hit testing, clicks and keys, Tab focus handling and
 * painting. A shown 5 x 10 grid whose viewport holds exactly five rows is shared through a
 * fixture. That fixture installs an OnSelectCell handler that logs each target and its text, then
 * accepts, refuses or throws according to the shared handler field. Parameterised suites run
 * tables of cases through the fixture and compare the raised error, the logged calls and the final
 * current cell. A drawing fixture adds an OnDrawCell recorder and checks grabbed viewport images
 * pixel by pixel against the colours set on the grid.
 */
#include "platform/StringGrid.h"

#include "support/Modal.h"
#include "support/Screen.h"

#include <QApplication>
#include <QImage>
#include <QLineEdit>
#include <QPainter>
#include <QScrollBar>
#include <QTest>
#include <QVBoxLayout>

#include <gtest/gtest.h>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <vector>

namespace
{

using Cell = std::pair<int, int>; // (col, row)

// Accept and Refuse set canSelect to true or false; Throw raises before canSelect is touched,
// after the call has been logged.
enum class Handler { Accept, Refuse, Throw };

// Message text of the grid's range error; CellsOutsideTheGrid prefixes it with the class name the
// same way raised() does.
const QString outOfRange = QStringLiteral("Grid index out of range");

// A 5 x 10 grid of 40 x 20 cells (41 x 21 with the lines) showing exactly five
// whole rows, with a selection handler that records every call.
class StringGridTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        grid = std::make_unique<StringGrid>();
        // Without a frame the viewport starts at the widget's inner edge, so the sizes below add
        // up to whole cells with nothing left over.
        grid->setFrameShape(QFrame::NoFrame);
        grid->setHorizontalScrollBarPolicy(Qt::ScrollBarAlwaysOff);
        // An always-on vertical bar keeps the viewport width fixed whether or not the grid
        // scrolls, so its width is subtracted once in the resize.
        grid->setVerticalScrollBarPolicy(Qt::ScrollBarAlwaysOn);
        grid->setColCount(5);
        grid->setRowCount(10);
        grid->setDefaultColWidth(40);
        grid->setDefaultRowHeight(20);
        // Each column takes 41 pixels and each row 21 (cell plus one-pixel line): 5 * 21 = 105
        // shows rows 0 to 4 whole, and row 5 would start at y = 105, just outside.
        grid->resize(5 * 41 + grid->verticalScrollBar()->sizeHint().width(), 5 * 21);
        grid->show();
        // Geometry, focus and grabs are only meaningful once the window is really exposed.
        ASSERT_TRUE(QTest::qWaitForWindowExposed(grid.get()));
        // Every pixel position in these tests rests on this size; a style with another bar width
        // or frame would shift them all, so the test stops here first.
        ASSERT_EQ(grid->viewport()->size(), QSize(5 * 41, 5 * 21));
    }

    // Puts the current cell somewhere before the handler is watched.
    void startAt(int col, int row)
    {
        // With the handler removed, reaching the start cell is not logged; setCol runs before
        // setRow, so the grid passes through (col, current row) on the way.
        grid->OnSelectCell = nullptr;
        grid->setCol(col);
        grid->setRow(row);
        watch();
    }

    void watch()
    {
        // The text is read while the handler runs, so seen holds what the target contained at that
        // moment, before any cut rows are cleared.
        grid->OnSelectCell = [this](int col, int row, bool &canSelect) {
            calls.emplace_back(col, row);
            seen.push_back(grid->Cells(col, row));
            if (handler == Handler::Throw) {
                // The call is logged before throwing, so a throwing case still lists its target in
                // calls.
                throw Exception(QStringLiteral("select failed"));
            }
            // Only Accept lets the move happen; Refuse leaves the current cell where it was.
            canSelect = handler == Handler::Accept;
        };
    }

    Cell current() const { return {grid->Col(), grid->Row()}; }

    void click(int col, int row)
    {
        // CellRect is in viewport coordinates and is empty for a row scrolled out of view, so only
        // visible cells can be clicked this way.
        QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, grid->CellRect(col, row).center());
    }

    std::unique_ptr<StringGrid> grid;
    // Accept by default, so tests that only call watch() see their moves go through.
    Handler handler = Handler::Accept;
    std::vector<Cell> calls;
    std::vector<QString> seen; // the target's text as the handler found it
};

// Runs an action that may raise and tells what came out: the class and message.
template <typename F> QString raised(F action)
{
    // EInvalidGridOperation is tried first, so an object matching both handlers is reported under
    // that name; an empty result means nothing was raised.
    try {
        action();
    } catch (const EInvalidGridOperation &e) {
        return QStringLiteral("EInvalidGridOperation: ") + e.message();
    } catch (const Exception &e) {
        return QStringLiteral("Exception: ") + e.message();
    }
    return {};
}

// --- Assigning Col and Row ---------------------------------------------------

struct AssignCase {
    const char *name;
    // Chooses which setter the test calls with value.
    bool column; // setCol, else setRow
    int value;
    Handler handler;
    // Handler calls expected, in order; end is the current cell afterwards and error the expected
    // raised() text.
    std::vector<Cell> calls;
    Cell end;
    const char *error;
};

// Lets gtest name a failing case by its name instead of dumping the struct's bytes.
void PrintTo(const AssignCase &c, std::ostream *os)
{
    *os << c.name;
}

class StringGridAssign : public StringGridTest, public ::testing::WithParamInterface<AssignCase>
{
};

TEST_P(StringGridAssign, RunsTheHandlerForTheTargetBeforeMoving)
{
    const AssignCase &c = GetParam();
    // Every case starts from (1, 1), so a value of 1 assigns the current column or row again.
    startAt(1, 1);
    handler = c.handler;
    const QString error = raised([&] { c.column ? grid->setCol(c.value) : grid->setRow(c.value); });
    EXPECT_EQ(error, QString::fromUtf8(c.error));
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(current(), c.end);
}

// Reassigning the current value makes no call even with a throwing handler; -1 and the count
// itself (5 columns, 10 rows) raise before the handler runs; refusal or an exception from the
// handler leaves (1, 1).
const AssignCase assignCases[] = {
    {"SameColumn", true, 1, Handler::Throw, {}, {1, 1}, ""},
    {"SameRow", false, 1, Handler::Throw, {}, {1, 1}, ""},
    {"OtherColumn", true, 3, Handler::Accept, {{3, 1}}, {3, 1}, ""},
    {"OtherRow", false, 7, Handler::Accept, {{1, 7}}, {1, 7}, ""},
    {"NegativeColumn", true, -1, Handler::Accept, {}, {1, 1}, "EInvalidGridOperation: Grid index out of range"},
    {"ColumnAtColCount", true, 5, Handler::Accept, {}, {1, 1}, "EInvalidGridOperation: Grid index out of range"},
    {"NegativeRow", false, -1, Handler::Accept, {}, {1, 1}, "EInvalidGridOperation: Grid index out of range"},
    {"RowAtRowCount", false, 10, Handler::Accept, {}, {1, 1}, "EInvalidGridOperation: Grid index out of range"},
    {"HandlerThrowsOnColumn", true, 3, Handler::Throw, {{3, 1}}, {1, 1}, "Exception: select failed"},
    {"HandlerThrowsOnRow", false, 7, Handler::Throw, {{1, 7}}, {1, 1}, "Exception: select failed"},
    {"HandlerRefusesColumn", true, 3, Handler::Refuse, {{3, 1}}, {1, 1}, ""},
    {"HandlerRefusesRow", false, 7, Handler::Refuse, {{1, 7}}, {1, 1}, ""},
};

// The generator gives each instance the case's name, so gtest shows e.g.
// Cases/StringGridAssign.OtherRow/NegativeRow.
INSTANTIATE_TEST_SUITE_P(Cases, StringGridAssign, ::testing::ValuesIn(assignCases),
                         [](const auto &info) { return std::string(info.param.name); });

// From (0, 0) the two setters make two separate selections: the column move selects (4, 0), then
// the row move selects (4, 2).
TEST_F(StringGridTest, ColumnThenRowPassesTheIntermediateCell)
{
    watch();
    grid->setCol(4);
    grid->setRow(2);
    EXPECT_EQ(calls, (std::vector<Cell>{{4, 0}, {4, 2}}));
    EXPECT_EQ(current(), Cell(4, 2));
}

// A row below the view is scrolled to the bottom edge: with five visible rows, row 8 gives TopRow
// 8 - 5 + 1 = 4, which puts row 3 out of view with an empty rect.
TEST_F(StringGridTest, AssignedRowOutOfViewIsScrolledIn)
{
    watch();
    grid->setRow(8);
    EXPECT_EQ(grid->TopRow(), 4);
    EXPECT_EQ(grid->VisibleRowCount(), 5);
    EXPECT_TRUE(grid->viewport()->rect().contains(grid->CellRect(0, 8)));
    EXPECT_TRUE(grid->CellRect(0, 3).isEmpty());

    // A row above the view becomes the top row.
    grid->setRow(1);
    EXPECT_EQ(grid->TopRow(), 1);
    // A row already in view does not scroll.
    grid->setRow(5);
    EXPECT_EQ(grid->TopRow(), 1);

    // Clicks find the rows of the scrolled view.
    click(2, 4);
    EXPECT_EQ(calls.back(), Cell(2, 4));
}

// --- Changing the counts -----------------------------------------------------

struct CountCase {
    const char *name;
    // Row the current cell is on before setRowCount; endCount is the RowCount afterwards and
    // endRow the row the cell ends on.
    int startRow;
    int newCount;
    Handler handler;
    int endCount;
    std::vector<Cell> calls;
    int endRow;
    const char *error;
};

void PrintTo(const CountCase &c, std::ostream *os)
{
    *os << c.name;
}

class StringGridRowCount : public StringGridTest, public ::testing::WithParamInterface<CountCase>
{
};

TEST_P(StringGridRowCount, MovesOnlyWhenTheCurrentRowIsCutOff)
{
    const CountCase &c = GetParam();
    startAt(2, c.startRow);
    handler = c.handler;
    const QString error = raised([&] { grid->setRowCount(c.newCount); });
    EXPECT_EQ(error, QString::fromUtf8(c.error));
    EXPECT_EQ(grid->RowCount(), c.endCount);
    EXPECT_EQ(calls, c.calls);
    EXPECT_EQ(current(), Cell(2, c.endRow));
    // Whatever the count does, the current cell ends up in view.
    EXPECT_FALSE(grid->CellRect(2, c.endRow).isEmpty()) << "the current cell is in view";
}

// Cutting 10 rows to 5 from row 8 selects the new last row 4; a count that still contains the row
// makes no call; zero and negative counts become one row.
const CountCase countCases[] = {
    {"LoweredBelowTheCurrentRow", 8, 5, Handler::Accept, 5, {{2, 4}}, 4, ""},
    {"LoweredToJustKeepTheCurrentRow", 4, 5, Handler::Accept, 5, {}, 4, ""},
    {"Raised", 8, 20, Handler::Accept, 20, {}, 8, ""},
    {"ZeroIsOne", 0, 0, Handler::Accept, 1, {}, 0, ""},
    {"ZeroCutsToRowZero", 8, 0, Handler::Accept, 1, {{2, 0}}, 0, ""},
    {"NegativeIsOne", 0, -3, Handler::Accept, 1, {}, 0, ""},
    // The old row is gone: neither a refusal nor an error can keep the cell there.
    {"HandlerRefuses", 8, 5, Handler::Refuse, 5, {{2, 4}}, 4, ""},
    {"HandlerThrows", 8, 5, Handler::Throw, 5, {{2, 4}}, 4, "Exception: select failed"},
};

INSTANTIATE_TEST_SUITE_P(Cases, StringGridRowCount, ::testing::ValuesIn(countCases),
                         [](const auto &info) { return std::string(info.param.name); });

// Row 4 becomes the last row when the count drops to 5, so the handler sees its text "kept"; the
// cut rows' texts are dropped, not hidden, and come back empty when the count is raised.
TEST_F(StringGridTest, CutRowsLoseTheirCellsAndTheHandlerSeesTheLastRowAsItWas)
{
    grid->setCells(2, 4, QStringLiteral("kept"));
    grid->setCells(2, 7, QStringLiteral("gone"));
    grid->setCells(0, 9, QStringLiteral("gone too"));
    startAt(2, 7);
    grid->setRowCount(5);
    EXPECT_EQ(seen, std::vector<QString>{QStringLiteral("kept")});

    grid->setRowCount(10);
    EXPECT_EQ(grid->Cells(2, 4), QStringLiteral("kept"));
    EXPECT_EQ(grid->Cells(2, 7), QString());
    EXPECT_EQ(grid->Cells(0, 9), QString());
    // Raising the count keeps the current cell, so the single call is still the one made by the
    // cut.
    EXPECT_EQ(calls.size(), 1u) << "raising the count moves nothing";
}

TEST_F(StringGridTest, LoweringColCountBelowTheCurrentColumnMovesLeft)
{
    grid->setCells(4, 1, QStringLiteral("gone"));
    startAt(4, 1);
    // Column 4 is gone, so the current cell is pushed to the new last column 2 on the same row.
    grid->setColCount(3);
    EXPECT_EQ(calls, (std::vector<Cell>{{2, 1}}));
    EXPECT_EQ(current(), Cell(2, 1));
    grid->setColCount(5);
    EXPECT_EQ(grid->Cells(4, 1), QString());
    // The restored column has the default width of 40.
    EXPECT_EQ(grid->ColWidths(4), 40);
}

// Reading outside the grid gives an empty string, while writing text or a column width outside it
// raises the range error.
TEST_F(StringGridTest, CellsOutsideTheGrid)
{
    grid->setCells(4, 9, QStringLiteral("last"));
    EXPECT_EQ(grid->Cells(4, 9), QStringLiteral("last"));
    EXPECT_EQ(grid->Cells(5, 0), QString());
    EXPECT_EQ(grid->Cells(0, -1), QString());
    EXPECT_EQ(raised([&] { grid->setCells(5, 0, QStringLiteral("x")); }),
              QStringLiteral("EInvalidGridOperation: ") + outOfRange);
    EXPECT_EQ(raised([&] { grid->setCells(0, 10, QStringLiteral("x")); }),
              QStringLiteral("EInvalidGridOperation: ") + outOfRange);
    EXPECT_EQ(raised([&] { grid->setColWidths(-1, 10); }), QStringLiteral("EInvalidGridOperation: ") + outOfRange);
}

// --- Geometry ----------------------------------------------------------------

TEST_F(StringGridTest, CellRectsAndHitsFollowTheColumnWidths)
{
    // Column 1 is widened to 60, so column 2 starts at 41 + 60 + 1 = 102 and column 3 at 102 + 41
    // = 143.
    grid->setColWidths(1, 60);
    EXPECT_EQ(grid->CellRect(0, 0), QRect(0, 0, 40, 20));
    EXPECT_EQ(grid->CellRect(1, 0), QRect(41, 0, 60, 20));
    EXPECT_EQ(grid->CellRect(2, 1), QRect(102, 21, 40, 20));

    struct Hit {
        QPoint point;
        bool found;
        Cell cell;
    };
    // A cell owns the line to its right and below: (40, 20) is still cell (0, 0) and (101, 0)
    // still column 1; (150, 104) falls in column 3, row 4 (y 84 to 104); a negative x is no cell.
    const Hit hits[] = {
        {{0, 0}, true, {0, 0}},     {{39, 19}, true, {0, 0}},   {{40, 20}, true, {0, 0}}, // the lines go with the cell
        {{41, 21}, true, {1, 1}},   {{101, 0}, true, {1, 0}},   {{102, 0}, true, {2, 0}},
        {{150, 104}, true, {3, 4}}, {{-1, 0}, false, {-1, -1}},
    };
    for (const Hit &h : hits) {
        // Start values that no hit produces, so a missed assignment shows up as (-1, -1).
        int col = -1;
        int row = -1;
        EXPECT_EQ(grid->MouseToCell(h.point, col, row), h.found) << h.point.x() << "," << h.point.y();
        if (h.found) {
            EXPECT_EQ(Cell(col, row), h.cell) << h.point.x() << "," << h.point.y();
        }
    }

    // A new default width replaces the column's earlier 60 as well, so column 2 moves back to 2 *
    // 31 = 62.
    grid->setDefaultColWidth(30);
    EXPECT_EQ(grid->ColWidths(1), 30);
    EXPECT_EQ(grid->CellRect(2, 0), QRect(62, 0, 30, 20));
}

// --- Clicks and keys ---------------------------------------------------------

TEST_F(StringGridTest, ClickSelectsTheCellOnce)
{
    watch();
    click(3, 2);
    EXPECT_EQ(calls, (std::vector<Cell>{{3, 2}}));
    EXPECT_EQ(current(), Cell(3, 2));

    // Clicking the current cell again makes no call.
    click(3, 2);
    EXPECT_EQ(calls.size(), 1u) << "the current cell is not selected again";

    handler = Handler::Refuse;
    click(0, 0);
    EXPECT_EQ(current(), Cell(3, 2));

    // Below the last row there is no cell to select.
    handler = Handler::Accept;
    // With three rows, y = 4 * 21 + 5 = 89 falls where row 4 would be, below the last row.
    grid->setRowCount(3);
    calls.clear();
    QTest::mouseClick(grid->viewport(), Qt::LeftButton, {}, QPoint(10, 4 * 21 + 5));
    EXPECT_TRUE(calls.empty());
    EXPECT_EQ(current(), Cell(3, 2));
}

struct KeyCase {
    const char *name;
    Cell start;
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    Cell target;
};

void PrintTo(const KeyCase &c, std::ostream *os)
{
    *os << c.name;
}

class StringGridKeys : public StringGridTest, public ::testing::WithParamInterface<KeyCase>
{
};

TEST_P(StringGridKeys, MoveStraightToTheTarget)
{
    const KeyCase &c = GetParam();
    startAt(c.start.first, c.start.second);
    QTest::keyClick(grid.get(), c.key, c.modifiers);
    // Selecting the cell that is already current makes no call, so a key that cannot move expects
    // none.
    const std::vector<Cell> expected = c.target == c.start ? std::vector<Cell>{} : std::vector<Cell>{c.target};
    EXPECT_EQ(calls, expected);
    EXPECT_EQ(current(), c.target);
    EXPECT_FALSE(grid->CellRect(c.target.first, c.target.second).isEmpty()) << "the target is in view";
}

// Arrows stop at the edges and Right does not wrap; Tab and Backtab wrap across rows and around
// the whole grid; Home and End work on the row, with Control on the grid; Page keys move by the
// five visible rows and stop at row 0 or 9.
const KeyCase keyCases[] = {
    {"Right", {1, 1}, Qt::Key_Right, {}, {2, 1}},
    {"Left", {1, 1}, Qt::Key_Left, {}, {0, 1}},
    {"Up", {1, 1}, Qt::Key_Up, {}, {1, 0}},
    {"Down", {1, 1}, Qt::Key_Down, {}, {1, 2}},
    {"LeftAtFirstColumn", {0, 1}, Qt::Key_Left, {}, {0, 1}},
    {"RightAtLastColumnDoesNotWrap", {4, 1}, Qt::Key_Right, {}, {4, 1}},
    {"DownAtLastRow", {1, 9}, Qt::Key_Down, {}, {1, 9}},
    {"Tab", {1, 1}, Qt::Key_Tab, {}, {2, 1}},
    {"TabAtRowEnd", {4, 1}, Qt::Key_Tab, {}, {0, 2}},
    {"TabAtLastCell", {4, 9}, Qt::Key_Tab, {}, {0, 0}},
    {"ShiftTab", {2, 1}, Qt::Key_Tab, Qt::ShiftModifier, {1, 1}},
    {"BacktabAtRowStart", {0, 2}, Qt::Key_Backtab, Qt::ShiftModifier, {4, 1}},
    {"BacktabAtFirstCell", {0, 0}, Qt::Key_Backtab, Qt::ShiftModifier, {4, 9}},
    {"Home", {3, 2}, Qt::Key_Home, {}, {0, 2}},
    {"End", {1, 2}, Qt::Key_End, {}, {4, 2}},
    {"CtrlHome", {3, 2}, Qt::Key_Home, Qt::ControlModifier, {0, 0}},
    {"CtrlEnd", {1, 2}, Qt::Key_End, Qt::ControlModifier, {4, 9}},
    {"PageDown", {1, 1}, Qt::Key_PageDown, {}, {1, 6}},
    {"PageDownNearTheEnd", {1, 7}, Qt::Key_PageDown, {}, {1, 9}},
    {"PageUp", {1, 7}, Qt::Key_PageUp, {}, {1, 2}},
    {"PageUpNearTheStart", {1, 2}, Qt::Key_PageUp, {}, {1, 0}},
};

INSTANTIATE_TEST_SUITE_P(Cases, StringGridKeys, ::testing::ValuesIn(keyCases),
                         [](const auto &info) { return std::string(info.param.name); });

TEST_F(StringGridTest, TabKeepsTheFocusInTheGrid)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    // A separate grid owned by the window, shadowing the fixture's grid, with a line edit after it
    // to which Tab could pass the focus.
    auto *grid = new StringGrid;
    layout->addWidget(grid);
    layout->addWidget(new QLineEdit);
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    grid->setFocus();
    ASSERT_EQ(QApplication::focusWidget(), grid);

    // Tab moves the current cell from column 0 to 1 instead of passing the focus on.
    QTest::keyClick(grid, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->Col(), 1);
    QTest::keyClick(grid, Qt::Key_Backtab, Qt::ShiftModifier);
    EXPECT_EQ(QApplication::focusWidget(), grid);
    EXPECT_EQ(grid->Col(), 0);
}

// Set to leave cell-to-cell Tab alone, the grid is one control among the others:
// Tab and Shift+Tab take the focus on without moving the current cell, arrows
// still move it.
TEST_F(StringGridTest, WithoutTabsBetweenCellsTabLeavesTheGrid)
{
    QWidget window;
    auto *layout = new QVBoxLayout(&window);
    auto *before = new QLineEdit;
    auto *grid = new StringGrid;
    auto *after = new QLineEdit;
    layout->addWidget(before);
    layout->addWidget(grid);
    layout->addWidget(after);
    // Turns off cell-to-cell Tab, so Tab and Backtab move the focus between widgets.
    grid->setTabsBetweenCells(false);
    std::vector<Cell> selected;
    grid->OnSelectCell = [&selected](int col, int row, bool &) { selected.emplace_back(col, row); };
    window.show();
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));

    const struct {
        const char *name;
        Qt::Key key;
        Qt::KeyboardModifiers modifiers;
        QWidget *focus;
    } cases[] = {
        {"Tab", Qt::Key_Tab, {}, after},
        {"ShiftTab", Qt::Key_Tab, Qt::ShiftModifier, before},
        {"Backtab", Qt::Key_Backtab, Qt::ShiftModifier, before},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        grid->setFocus();
        ASSERT_EQ(QApplication::focusWidget(), grid);
        QTest::keyClick(grid, c.key, c.modifiers);
        EXPECT_EQ(QApplication::focusWidget(), c.focus);
        // The current cell stays at (0, 0) and, as checked below, the handler is never called.
        EXPECT_EQ(Cell(grid->Col(), grid->Row()), Cell(0, 0));
    }
    EXPECT_TRUE(selected.empty());

    grid->setFocus();
    QTest::keyClick(grid, Qt::Key_Right);
    // Arrow keys still select cells and keep the focus.
    EXPECT_EQ(selected, std::vector<Cell>{Cell(1, 0)});
    EXPECT_EQ(QApplication::focusWidget(), grid);
}

TEST_F(StringGridTest, ErrorInTheHandlerOfAClickOrKeyGoesToTheErrorBox)
{
    struct Action {
        const char *name;
        std::function<void()> run;
        Cell target;
    };
    const Action actions[] = {
        {"click", [this] { click(3, 2); }, {3, 2}},
        {"arrow", [this] { QTest::keyClick(grid.get(), Qt::Key_Down); }, {1, 2}},
        {"tab", [this] { QTest::keyClick(grid.get(), Qt::Key_Tab); }, {2, 1}},
    };
    // Every action is one step from (1, 1): down, right, or a click on (3, 2).
    startAt(1, 1);
    handler = Handler::Throw;
    for (const Action &a : actions) {
        SCOPED_TRACE(a.name);
        calls.clear();
        QString text;
        QString name;
        // Set up before each action to record the text and object name of the message box it
        // raises, checked below.
        closeNextMessageBox(&text, &name);
        a.run();
        // The handler's message reaches the error box with a full stop added, and the exception
        // does not reach the test.
        EXPECT_EQ(text, QStringLiteral("select failed."));
        EXPECT_EQ(name, QStringLiteral("errorBox"));
        EXPECT_EQ(calls, std::vector<Cell>{a.target});
        // The throwing handler leaves the current cell in place for clicks and keys alike.
        EXPECT_EQ(current(), Cell(1, 1));
    }
}

// --- Drawing -----------------------------------------------------------------

class StringGridDrawing : public StringGridTest
{
protected:
    void SetUp() override
    {
        StringGridTest::SetUp();
        grid->setColor(teal);
        grid->setTextColor(Qt::white);
        QFont font = grid->font();
        // Pixel size 12 is the value the covered-cell test expects the handler's painter to carry.
        font.setPixelSize(12);
        grid->setFont(font);
        // Current cell set before OnDrawCell is installed, so this move is not recorded.
        grid->setCol(1);
        grid->setRow(1);
        // The shown grid is a window of its own and may hold the focus; the focus test sets it.
        grid->clearFocus();
        // Keeps the last rect and state per cell; when asked, it fills ten pixels beyond its cell
        // in red to show how far the painter is clipped.
        grid->OnDrawCell = [this](QPainter &painter, int col, int row, const QRect &rect, StringGrid::DrawState state) {
            drawn[{col, row}] = {rect, state};
            if (paintOver && *paintOver == Cell(col, row)) {
                painter.fillRect(rect.adjusted(-10, -10, 10, 10), Qt::red);
            }
        };
    }

    QImage image()
    {
        // Cleared first, so after the grab drawn holds just the cells of this paint.
        drawn.clear();
        // RGB32 drops alpha, so pixelColor compares equal to the opaque colours used in the
        // checks.
        return grid->viewport()->grab().toImage().convertToFormat(QImage::Format_RGB32);
    }

    // Pixels of a region that differ from a colour.
    static int differing(const QImage &img, const QRect &region, const QColor &color)
    {
        int n = 0;
        // QRect's right() and bottom() are inclusive, hence the <= bounds.
        for (int y = region.top(); y <= region.bottom(); ++y) {
            for (int x = region.left(); x <= region.right(); ++x) {
                n += img.pixelColor(x, y) != color;
            }
        }
        return n;
    }

    QColor highlight() const { return grid->palette().color(QPalette::Active, QPalette::Highlight); }

    const QColor teal = QColor(0, 128, 128);
    // Colour expected for the grid lines; the fixture never sets it, so it is the grid's own line
    // colour.
    const QColor silver = QColor(192, 192, 192);
    std::map<Cell, std::pair<QRect, StringGrid::DrawState>> drawn;
    std::optional<Cell> paintOver;
};

TEST_F(StringGridDrawing, CellsLinesAndTheHandler)
{
    const QImage img = image();
    EXPECT_EQ(img.pixelColor(grid->CellRect(3, 3).center()), teal);
    EXPECT_EQ(img.pixelColor(grid->CellRect(1, 1).center()), highlight());
    // x = 40 is the one-pixel line after column 0, y = 20 the line below row 0.
    EXPECT_EQ(img.pixelColor(40, 5), silver) << "the vertical line after column 0";
    EXPECT_EQ(img.pixelColor(5, 20), silver) << "the horizontal line below row 0";

    // Five columns by rows 0 to 4; the sixth row, cut off at the viewport edge, is not drawn.
    ASSERT_EQ(drawn.size(), 25u) << "every cell of the five rows in view, once";
    for (const auto &[cell, call] : drawn) {
        EXPECT_EQ(call.first, grid->CellRect(cell.first, cell.second)) << cell.first << "," << cell.second;
        // Without the focus the current cell is Selected only, and every other cell has state 0.
        EXPECT_EQ(call.second, cell == Cell(1, 1) ? StringGrid::Selected : 0) << cell.first << "," << cell.second;
    }

    // Without drawFocusSelected the current cell looks like the others but is still reported as selected.
    grid->setDrawFocusSelected(false);
    const QImage plain = image();
    EXPECT_EQ(plain.pixelColor(grid->CellRect(1, 1).center()), teal);
    EXPECT_EQ(drawn[Cell(1, 1)].second, StringGrid::Selected);
}

TEST_F(StringGridDrawing, WiderLinesSpaceTheCellsAndArePainted)
{
    // Lines two pixels wide: cell (1, 1) moves to 40 + 2 = 42 and 20 + 2 = 22, and both pixels of
    // each line are silver.
    grid->setGridLineWidth(2);
    EXPECT_EQ(grid->CellRect(1, 1), QRect(42, 22, 40, 20));
    const QImage img = image();
    for (int x : {40, 41}) {
        EXPECT_EQ(img.pixelColor(x, 5), silver) << x;
    }
    for (int y : {20, 21}) {
        EXPECT_EQ(img.pixelColor(5, y), silver) << y;
    }
    EXPECT_EQ(img.pixelColor(grid->CellRect(3, 3).center()), teal);
    int col = -1;
    int row = -1;
    ASSERT_TRUE(grid->MouseToCell(QPoint(43, 23), col, row));
    EXPECT_EQ(Cell(col, row), Cell(1, 1));
}

TEST_F(StringGridDrawing, HandlerIsClippedToItsCell)
{
    // The red fill goes 10 pixels beyond the cell, yet the neighbouring cell and the line beside
    // it stay untouched.
    paintOver = Cell(1, 1);
    const QImage img = image();
    EXPECT_EQ(img.pixelColor(grid->CellRect(1, 1).center()), QColor(Qt::red));
    EXPECT_EQ(img.pixelColor(35, 15), teal) << "the cell above and to the left";
    EXPECT_EQ(img.pixelColor(40, 25), silver) << "the line left of the cell";
}

TEST_F(StringGridDrawing, ScrolledViewDrawsTheRowsInView)
{
    // With rows 3 to 7 in view, drawn is ordered by column then row, so its first key is (0, 3)
    // and its last (4, 7); row 3 now starts at y = 0.
    grid->setTopRow(3);
    image();
    EXPECT_EQ(drawn.begin()->first, Cell(0, 3));
    EXPECT_EQ(drawn.rbegin()->first, Cell(4, 7));
    EXPECT_EQ(drawn[Cell(2, 3)].first, QRect(82, 0, 40, 20));
}

// A 50-pixel row leaves room for lines below the first: text after a carriage return is not drawn
// and text too wide for the cell is not wrapped.
TEST_F(StringGridDrawing, TextStaysOnOneLineUpToItsFirstCarriageReturn)
{
    grid->setDefaultRowHeight(50);
    grid->setCells(3, 0, QStringLiteral("1\r2"));
    grid->setCells(4, 0, QStringLiteral("10 20 30")); // too wide for one line of the cell
    const int lineHeight = QFontMetrics(grid->font()).height();
    const QImage img = image();
    for (const int col : {3, 4}) {
        const QRect cell = grid->CellRect(col, 0);
        // The first text line plus a two-pixel allowance above it; the text must change some
        // pixels here and none below.
        const QRect firstLine(cell.left(), cell.top(), cell.width(), 2 + lineHeight);
        const QRect below(cell.left(), firstLine.bottom() + 1, cell.width(), cell.bottom() - firstLine.bottom());
        EXPECT_GT(differing(img, firstLine, teal), 0) << col;
        EXPECT_EQ(differing(img, below, teal), 0) << col;
    }
}

TEST_F(StringGridDrawing, FocusAddsTheStateAndTheDottedRectangle)
{
    // The grid is its own window, so it must be active before setFocus can give it the focus.
    grid->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(grid.get()));
    const QColor highlightText = grid->palette().color(QPalette::Active, QPalette::HighlightedText);
    const QRect current = grid->CellRect(1, 1);
    const QRect topEdge(current.left(), current.top(), current.width(), 1);
    for (const bool focused : {true, false}) {
        SCOPED_TRACE(focused ? "focused" : "not focused");
        if (focused) {
            grid->setFocus();
        } else {
            grid->clearFocus();
        }
        ASSERT_EQ(grid->hasFocus(), focused);
        const QImage img = image();
        EXPECT_EQ(drawn[Cell(1, 1)].second,
                  focused ? StringGrid::Selected | StringGrid::Focused : StringGrid::Selected);
        EXPECT_EQ(drawn[Cell(2, 1)].second, 0);
        // The number of top-edge pixels in the highlighted-text colour: some but not all when
        // focused, meaning a dotted rectangle, and none without the focus.
        const int dots = current.width() - differing(img, topEdge, highlightText);
        if (focused) {
            EXPECT_GT(dots, 0);
            EXPECT_LT(dots, current.width()) << "dotted, not solid";
        } else {
            EXPECT_EQ(dots, 0);
        }
    }
}

// Each change repaints only the cells it touches, and what the screen then shows is
// what a full paint of the grid gives.
TEST_F(StringGridDrawing, AChangeRepaintsItsCellsOnlyToTheSamePixelsAsAFullPaint)
{
    grid->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(grid.get()));
    // Numbers 1 to 25 fill every visible cell, so each repaint puts text on screen.
    for (int n = 0; n < 25; ++n) {
        grid->setCells(n % 5, n / 5, QString::number(n + 1));
    }
    // A marked cell that the handler paints whole, as the sheets do.
    grid->CoversCell = [this](int col, int row) { return grid->Cells(col, row).endsWith(QLatin1Char('!')); };
    grid->OnDrawCell = [this](QPainter &painter, int col, int row, const QRect &rect, StringGrid::DrawState state) {
        drawn[{col, row}] = {rect, state};
        if (grid->CoversCell(col, row)) {
            painter.fillRect(rect, Qt::darkGreen);
            painter.drawText(rect, grid->Cells(col, row));
        }
    };
    grid->setCells(2, 3, QStringLiteral("18!"));
    // Flushes the repaint caused by the mark, so the first step's drawn set holds only its own
    // cells.
    QApplication::processEvents();

    const struct {
        const char *name;
        std::function<void()> change;
        std::vector<Cell> repainted;
    } steps[] = {
        {"a move along the row", [this] { grid->setCol(3); }, {{1, 1}, {3, 1}}},
        {"a move to a marked cell", [this] { grid->setRow(3); }, {{3, 1}, {3, 3}}},
        {"a mark", [this] { grid->setCells(3, 3, QStringLiteral("19!")); }, {{3, 3}}},
        {"a move off it", [this] { grid->setCol(2); }, {{2, 3}, {3, 3}}},
        {"the focus taken", [this] { grid->setFocus(); }, {{2, 3}}},
        {"the focus lost", [this] { grid->clearFocus(); }, {{2, 3}}},
        {"a new text", [this] { grid->setCells(0, 4, QStringLiteral("77")); }, {{0, 4}}},
    };
    for (const auto &step : steps) {
        SCOPED_TRACE(step.name);
        drawn.clear();
        step.change();
        QApplication::processEvents();
        std::vector<Cell> repainted;
        for (const auto &entry : drawn) {
            repainted.push_back(entry.first);
        }
        EXPECT_EQ(repainted, step.repainted);
        // What the screen shows after the partial repaints must equal a fresh full grab.
        const QImage shown = OnScreen(grid->viewport());
        ASSERT_FALSE(shown.isNull());
        EXPECT_EQ(shown, image());
    }
}

// A cell the handler covers is not drawn by the grid at all; the handler still gets
// the painter with the grid's font and the text colour of the cell's state.
TEST_F(StringGridDrawing, ACoveredCellIsLeftToTheHandlerWithThePainterPrepared)
{
    grid->setCells(1, 1, QStringLiteral("88"));
    grid->setCells(2, 2, QStringLiteral("88"));
    grid->setCells(3, 3, QStringLiteral("88"));
    // Cells (1, 1) and (2, 2) are covered; (3, 3) is not, so the grid draws its text.
    grid->CoversCell = [](int col, int row) { return col == row && col < 3; };
    std::map<Cell, std::pair<QColor, int>> prepared;
    grid->OnDrawCell = [&prepared](QPainter &painter, int col, int row, const QRect &, StringGrid::DrawState) {
        prepared[{col, row}] = {painter.pen().color(), painter.font().pixelSize()};
    };
    const QImage img = image();
    for (const Cell &covered : {Cell(1, 1), Cell(2, 2)}) {
        // The covered current cell (1, 1) gets no highlight fill from the grid either.
        EXPECT_EQ(differing(img, grid->CellRect(covered.first, covered.second), teal), 0)
            << covered.first << ": neither the highlight nor the text";
    }
    EXPECT_GT(differing(img, grid->CellRect(3, 3), teal), 0) << "the grid's own text";
    const QColor highlightText = grid->palette().color(QPalette::Active, QPalette::HighlightedText);
    // The pen is the highlighted-text colour for the current cell and the set text colour, white,
    // for an ordinary cell.
    EXPECT_EQ(prepared[Cell(1, 1)], std::make_pair(highlightText, 12));
    EXPECT_EQ(prepared[Cell(2, 2)], std::make_pair(QColor(Qt::white), 12));
}

} // namespace
