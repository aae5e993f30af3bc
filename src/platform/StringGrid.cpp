/*
 * Keeps the cells as a vector of rows, plus one width per column, and resizes both with the
 * counts; the vertical scroll bar's value is the top row shown. Every move of the current cell
 * goes through moveCurrent, whether it comes from an assignment, a click, a key or a shrink.
 * moveCurrent range-checks, asks OnSelectCell, then scrolls and repaints the old and the new cell.
 * Geometry is derived on demand: a row step is the row height plus the line width, and a column's
 * left edge is the sum of the widths and lines before it. Painting walks only the rows and columns
 * that reach into the dirty rectangle.
 */
#include "platform/StringGrid.h"

#include "platform/Application.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>
#include <QScrollBar>

#include <algorithm>

namespace
{

// The classic grid's line colour.
const QColor gridLineColor(192, 192, 192);

const QString &outOfRange()
{
    static const QString message = QStringLiteral("Grid index out of range");
    return message;
}

std::size_t index(int i)
{
    return static_cast<std::size_t>(i);
}

} // namespace

StringGrid::StringGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    // The vectors start sized to the default 5 x 5 counts, so every index below the counts is
    // valid from construction on.
    m_colWidths.assign(index(m_colCount), m_defaultColWidth);
    m_cells.assign(index(m_rowCount), std::vector<QString>(index(m_colCount)));
    setFocusPolicy(Qt::StrongFocus);
    // Every pixel of the viewport is painted here.
    viewport()->setAutoFillBackground(false);
    verticalScrollBar()->setSingleStep(1);
    // This uses the viewport's height as it is now; resizeEvent redoes the range once the real
    // size is known.
    updateScrollBar();
}

StringGrid::~StringGrid() = default;

void StringGrid::setColCount(int count)
{
    // A grid keeps at least one column, so lastCol and the current column are never negative.
    count = std::max(1, count);
    if (count == m_colCount) {
        return;
    }
    m_colCount = count;
    // New columns take the default width and empty text; removed ones drop their widths and cells.
    m_colWidths.resize(index(count), m_defaultColWidth);
    for (auto &row : m_cells) {
        row.resize(index(count));
    }
    viewport()->update();
    // The cell moves only when its column was removed; e.g. shrinking from 5 to 3 columns with Col
    // 4 moves it to column 2.
    if (m_col >= count) {
        followShrink(count - 1, m_row);
    }
}

void StringGrid::setRowCount(int count)
{
    count = std::max(1, count);
    if (count == m_rowCount) {
        return;
    }
    m_rowCount = count;
    // New rows get m_colCount empty cells, so every row stays as wide as the column count.
    m_cells.resize(index(count), std::vector<QString>(index(m_colCount)));
    // The range must match the new row count before followShrink scrolls the moved cell into view.
    updateScrollBar();
    viewport()->update();
    if (m_row >= count) {
        followShrink(m_col, count - 1);
    }
}

void StringGrid::followShrink(int col, int row)
{
    // The old cell no longer exists, so the handler sees the move but cannot keep
    // the current cell outside the grid.
    const auto settle = [this, col, row] {
        // This runs whether moveCurrent moved, was refused or threw; only a cell still outside the
        // grid is forced to the target.
        if (m_col >= m_colCount || m_row >= m_rowCount) {
            m_col = col;
            m_row = row;
            scrollIntoView(row);
            viewport()->update();
        }
    };
    try {
        moveCurrent(col, row);
    } catch (...) {
        // The cell is settled before the exception goes on, so the caller never sees a current
        // cell outside the grid.
        settle();
        throw;
    }
    settle();
}

void StringGrid::setCol(int col)
{
    if (col != m_col) {
        moveCurrent(col, m_row);
    }
}

void StringGrid::setRow(int row)
{
    if (row != m_row) {
        moveCurrent(m_col, row);
    }
}

void StringGrid::moveCurrent(int col, int row)
{
    // A bad index throws before OnSelectCell runs, so the handler never sees a cell outside the
    // grid.
    checkIndex(col, row);
    bool canSelect = true;
    if (OnSelectCell) {
        OnSelectCell(col, row, canSelect);
    }
    // The handler may have shrunk the grid under the target.
    if (!canSelect || col >= m_colCount || row >= m_rowCount) {
        return;
    }
    // The old and the new current cell change their look; a scroll repaints the rest.
    updateCell(m_col, m_row);
    // The old cell was asked for above, while m_col and m_row still named it.
    m_col = col;
    m_row = row;
    scrollIntoView(row);
    // This is asked for after the scroll: CellRect is empty for a row scrolled out, so earlier the
    // new cell would not be repainted.
    updateCell(m_col, m_row);
}

void StringGrid::updateCell(int col, int row)
{
    const QRect rect = CellRect(col, row);
    // An empty rectangle means the cell is out of view or outside the grid, where nothing needs
    // repainting.
    if (!rect.isEmpty()) {
        viewport()->update(rect);
    }
}

void StringGrid::moveByUser(int col, int row)
{
    // A click or key on the current cell does not run OnSelectCell.
    if (col == m_col && row == m_row) {
        return;
    }
    guarded([this, col, row] { moveCurrent(col, row); });
}

void StringGrid::checkIndex(int col, int row) const
{
    if (col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount) {
        throw EInvalidGridOperation(outOfRange());
    }
}

QString StringGrid::Cells(int col, int row) const
{
    if (col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount) {
        return {};
    }
    return m_cells[index(row)][index(col)];
}

void StringGrid::setCells(int col, int row, const QString &text)
{
    checkIndex(col, row);
    m_cells[index(row)][index(col)] = text;
    updateCell(col, row);
}

void StringGrid::setDefaultColWidth(int width)
{
    m_defaultColWidth = std::max(0, width);
    // Every column, including any set by setColWidths, goes back to the new default.
    std::fill(m_colWidths.begin(), m_colWidths.end(), m_defaultColWidth);
    viewport()->update();
}

int StringGrid::ColWidths(int col) const
{
    if (col < 0 || col >= m_colCount) {
        return m_defaultColWidth;
    }
    return m_colWidths[index(col)];
}

void StringGrid::setColWidths(int col, int width)
{
    if (col < 0 || col >= m_colCount) {
        throw EInvalidGridOperation(outOfRange());
    }
    // A negative width becomes 0: a column that takes no space but its line.
    m_colWidths[index(col)] = std::max(0, width);
    viewport()->update();
}

void StringGrid::setDefaultRowHeight(int height)
{
    // At least 1, so rowStep is never zero in the divisions of rowsInView and MouseToCell, even
    // with the lines off.
    m_defaultRowHeight = std::max(1, height);
    updateScrollBar();
    viewport()->update();
}

void StringGrid::setGridLines(bool on)
{
    // The lines change the row step, so the rows in view, the scroll range and the page step
    // change too.
    m_gridLines = on;
    updateScrollBar();
    viewport()->update();
}

void StringGrid::setGridLineWidth(int width)
{
    m_gridLineWidth = std::max(1, width);
    updateScrollBar();
    viewport()->update();
}

void StringGrid::setColor(const QColor &background)
{
    m_color = background;
    viewport()->update();
}

void StringGrid::setTextColor(const QColor &text)
{
    m_textColor = text;
    viewport()->update();
}

void StringGrid::setDrawFocusSelected(bool on)
{
    m_drawFocusSelected = on;
    viewport()->update();
}

int StringGrid::TopRow() const
{
    // The top row is the scroll bar's value; its range keeps it from 0 to RowCount minus the rows
    // in view.
    return verticalScrollBar()->value();
}

void StringGrid::setTopRow(int row)
{
    // QScrollBar clamps the value to its range; a change reaches scrollContentsBy, which repaints.
    verticalScrollBar()->setValue(row);
}

// E.g. height 99, rows 24 high with 1-pixel lines: (99 + 1) / 25 = 4; the fourth cell spans pixels
// 75 to 98, and its line at 99 falls outside.
int StringGrid::rowsInView() const
{
    // A row counts once its cell fits; its bottom line may fall outside.
    return (viewport()->height() + lineWidth()) / rowStep();
}

int StringGrid::VisibleRowCount() const
{
    // Near the end fewer rows remain than fit; e.g. 10 rows from top 8 give 2.
    return std::min(rowsInView(), m_rowCount - TopRow());
}

void StringGrid::updateScrollBar()
{
    // At least one row, so a viewport too low for one cell still pages by one and every row stays
    // reachable.
    const int rows = std::max(1, rowsInView());
    QScrollBar *bar = verticalScrollBar();
    // The last top value shows the final rows; e.g. 20 rows with 4 in view give the range 0 to 16.
    bar->setRange(0, std::max(0, m_rowCount - rows));
    bar->setPageStep(rows);
}

void StringGrid::scrollIntoView(int row)
{
    const int top = TopRow();
    const int rows = std::max(1, rowsInView());
    // Scrolls as little as needed: a row above goes to the top, a row below to the last whole row;
    // e.g. top 0, 4 in view, row 6 gives top 3.
    if (row < top) {
        setTopRow(row);
    } else if (row >= top + rows) {
        setTopRow(row - rows + 1);
    }
}

int StringGrid::rowTop(int row) const
{
    // Rows above the top give negative offsets; CellRect excludes them.
    return (row - TopRow()) * rowStep();
}

int StringGrid::colLeft(int col) const
{
    // Sums the widths and lines of every column before col, so each call walks col columns.
    int left = 0;
    for (int c = 0; c < col; ++c) {
        left += m_colWidths[index(c)] + lineWidth();
    }
    return left;
}

QRect StringGrid::CellRect(int col, int row) const
{
    // Rows above the top row are out of view and give an empty rectangle, as do indexes outside
    // the grid.
    if (col < 0 || row < 0 || col >= m_colCount || row >= m_rowCount || row < TopRow()) {
        return {};
    }
    const int top = rowTop(row);
    const int left = colLeft(col);
    // A cell that starts inside the viewport is returned whole, even where it runs past the right
    // or bottom edge.
    if (top >= viewport()->height() || left >= viewport()->width()) {
        return {};
    }
    // The rectangle leaves out the line after the cell.
    return QRect(left, top, m_colWidths[index(col)], m_defaultRowHeight);
}

bool StringGrid::MouseToCell(const QPoint &point, int &col, int &row) const
{
    // A grid line belongs to the cell on its left or above it.
    if (point.x() < 0 || point.y() < 0) {
        return false;
    }
    // Dividing by the row step puts the line below a row into that row; e.g. with a step of 25, y
    // 49 falls in the second row shown.
    const int r = TopRow() + point.y() / rowStep();
    if (r >= m_rowCount) {
        return false;
    }
    int right = 0;
    // Each column's span includes its line; a point right of the last column hits no cell.
    for (int c = 0; c < m_colCount; ++c) {
        right += m_colWidths[index(c)] + lineWidth();
        if (point.x() < right) {
            col = c;
            row = r;
            return true;
        }
    }
    return false;
}

void StringGrid::paintEvent(QPaintEvent *event)
{
    QPainter painter(viewport());
    const QRect area = viewport()->rect();
    const QRegion &dirty = event->region();
    const QRect bounds = event->rect() & area;
    // The background fills the whole dirty bounds first, including the area past the last row or
    // column.
    painter.fillRect(bounds, m_color);

    // The system's selection colours, the same whether the window is active or not.
    const QColor highlight = palette().color(QPalette::Active, QPalette::Highlight);
    const QColor highlightText = palette().color(QPalette::Active, QPalette::HighlightedText);
    const bool focused = hasFocus();

    // lastRow and lastCol are the last that start inside the viewport, and they bound every loop
    // below.
    int lastRow = TopRow();
    while (lastRow + 1 < m_rowCount && rowTop(lastRow + 1) < area.height()) {
        ++lastRow;
    }
    int lastCol = 0;
    while (lastCol + 1 < m_colCount && colLeft(lastCol + 1) < area.width()) {
        ++lastCol;
    }
    // The rows and columns that reach into the region; a cell owns the line after it.
    int firstDirtyRow = TopRow();
    // E.g. top row 0, row step 25, bounds from y 30 to 60: row 0 ends at 25 and is skipped, and
    // rows 1 and 2 start at 25 and 50, so rows 1 to 2 are dirty.
    while (firstDirtyRow < lastRow && rowTop(firstDirtyRow) + rowStep() <= bounds.top()) {
        ++firstDirtyRow;
    }
    int lastDirtyRow = firstDirtyRow;
    while (lastDirtyRow < lastRow && rowTop(lastDirtyRow + 1) <= bounds.bottom()) {
        ++lastDirtyRow;
    }
    int firstDirtyCol = 0;
    while (firstDirtyCol < lastCol && colLeft(firstDirtyCol + 1) <= bounds.left()) {
        ++firstDirtyCol;
    }
    int lastDirtyCol = firstDirtyCol;
    while (lastDirtyCol < lastCol && colLeft(lastDirtyCol + 1) <= bounds.right()) {
        ++lastDirtyCol;
    }

    if (m_gridLines) {
        // Vertical lines run down to the last visible row's line, horizontal ones across to the
        // end of the last visible column's line.
        const int bottom = rowTop(lastRow) + rowStep();
        const int right = colLeft(lastCol) + ColWidths(lastCol) + m_gridLineWidth;
        for (int c = firstDirtyCol; c <= lastDirtyCol; ++c) {
            // Only the lines of the dirty columns and rows are drawn; each sits right after its
            // cell.
            painter.fillRect(colLeft(c) + m_colWidths[index(c)], 0, m_gridLineWidth, bottom, gridLineColor);
        }
        for (int r = firstDirtyRow; r <= lastDirtyRow; ++r) {
            painter.fillRect(0, rowTop(r) + m_defaultRowHeight, right, m_gridLineWidth, gridLineColor);
        }
    }

    for (int r = firstDirtyRow; r <= lastDirtyRow; ++r) {
        for (int c = firstDirtyCol; c <= lastDirtyCol; ++c) {
            const QRect rect = CellRect(c, r);
            // Cells inside the bounds but outside the region are skipped, so updating two distant
            // cells does not redraw those between them.
            if (!dirty.intersects(rect)) {
                continue;
            }
            const bool current = c == m_col && r == m_row;
            const bool selected = current && m_drawFocusSelected;
            // restore undoes each cell's clip, font and pen, so OnDrawCell's settings never leak
            // into the next cell.
            painter.save();
            painter.setClipRect(rect);
            painter.setFont(font());
            painter.setPen(selected ? highlightText : m_textColor);
            // With CoversCell true the grid paints nothing in the cell; OnDrawCell gets only the
            // prepared painter.
            if (!CoversCell || !CoversCell(c, r)) {
                painter.fillRect(rect, selected ? highlight : m_color);
                QString text = m_cells[index(r)][index(c)];
                // The text starts two pixels in from the cell's top left corner.
                const QRect textRect = rect.adjusted(2, 2, 0, 0);
                // The carriage returns hide the rest of the text to the right, out of the cell.
                if (const qsizetype cr = text.indexOf(QLatin1Char('\r')); cr >= 0) {
                    text.truncate(cr);
                }
                painter.drawText(textRect, Qt::AlignLeft | Qt::AlignTop | Qt::TextSingleLine, text);
            }
            if (OnDrawCell) {
                // The current cell is flagged Selected whatever m_drawFocusSelected says, and
                // Focused only while the grid has the focus.
                DrawState state = 0;
                if (current) {
                    state |= Selected;
                    if (focused) {
                        state |= Focused;
                    }
                }
                OnDrawCell(painter, c, r, rect, state);
            }
            painter.restore();
        }
    }

    // The dotted focus frame is drawn last, over whatever OnDrawCell painted, and only while the
    // grid has the focus.
    const QRect currentRect = CellRect(m_col, m_row);
    if (focused && dirty.intersects(currentRect)) {
        painter.setClipRect(currentRect);
        painter.setPen(QPen(m_drawFocusSelected ? highlightText : m_textColor, 1, Qt::DotLine));
        painter.setBrush(Qt::NoBrush);
        // Shrunk by one pixel, so the frame's right and bottom lines fall inside the clip.
        painter.drawRect(currentRect.adjusted(0, 0, -1, -1));
    }
}

void StringGrid::mousePressEvent(QMouseEvent *event)
{
    if (event->button() != Qt::LeftButton) {
        QAbstractScrollArea::mousePressEvent(event);
        return;
    }
    // The press is accepted even beside every cell, so it goes no further.
    event->accept();
    int col = 0;
    int row = 0;
    // A click outside every cell moves nothing.
    if (MouseToCell(event->position().toPoint(), col, row)) {
        moveByUser(col, row);
    }
}

void StringGrid::keyPressEvent(QKeyEvent *event)
{
    const Qt::KeyboardModifiers mods = event->modifiers();
    const bool ctrl = mods & Qt::ControlModifier;
    const int lastCol = m_colCount - 1;
    const int lastRow = m_rowCount - 1;
    int col = m_col;
    int row = m_row;
    int page = 0;
    switch (event->key()) {
    case Qt::Key_Left:
        col = std::max(0, col - 1);
        break;
    case Qt::Key_Right:
        col = std::min(lastCol, col + 1);
        break;
    case Qt::Key_Up:
        row = std::max(0, row - 1);
        break;
    case Qt::Key_Down:
        row = std::min(lastRow, row + 1);
        break;
    case Qt::Key_Home:
        col = 0;
        row = ctrl ? 0 : row;
        break;
    case Qt::Key_End:
        col = lastCol;
        row = ctrl ? lastRow : row;
        break;
    case Qt::Key_PageUp:
        // The page is the rows now shown, at least one; e.g. with 4 shown, PageDown from row 2
        // targets row 6.
        page = -std::max(1, VisibleRowCount());
        row = std::max(0, row + page);
        break;
    case Qt::Key_PageDown:
        page = std::max(1, VisibleRowCount());
        row = std::min(lastRow, row + page);
        break;
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
        // Alt+Tab, or Tab with cell moves off, goes to the base class, which moves the focus.
        if ((mods & Qt::AltModifier) || !m_tabsBetweenCells) {
            QAbstractScrollArea::keyPressEvent(event);
            return;
        }
        // Cell to cell along the rows, round from the last cell to the first.
        if (event->key() == Qt::Key_Backtab || (mods & Qt::ShiftModifier)) {
            // Going backwards wraps; e.g. from column 0 of row 0 to the last column of the last
            // row.
            if (--col < 0) {
                col = lastCol;
                row = row > 0 ? row - 1 : lastRow;
            }
        } else if (++col > lastCol) {
            col = 0;
            row = row < lastRow ? row + 1 : 0;
        }
        break;
    default:
        QAbstractScrollArea::keyPressEvent(event);
        return;
    }
    event->accept();
    // The top row is taken before the move, since moveCurrent may already scroll.
    const int top = TopRow();
    moveByUser(col, row);
    // A page key scrolls the view by the page as well, when the cell moved.
    if (page != 0 && m_row == row) {
        // This counts from the old top plus the page, then scrollIntoView keeps the cell visible.
        // m_row also equals row when the cell already was the target, e.g. PageDown on the last
        // row, so the view still pages; a refused move scrolls nothing.
        setTopRow(top + page);
        scrollIntoView(m_row);
    }
}

void StringGrid::resizeEvent(QResizeEvent *event)
{
    QAbstractScrollArea::resizeEvent(event);
    // The rows in view depend on the viewport's height, so the range and page step are redone.
    updateScrollBar();
}

// Only the frame and the current cell show whether the grid has the focus; the base
// handlers would repaint every cell.
void StringGrid::focusInEvent(QFocusEvent *)
{
    updateFocusLook();
}

void StringGrid::focusOutEvent(QFocusEvent *)
{
    updateFocusLook();
}

void StringGrid::updateFocusLook()
{
    // The area outside the viewport is the frame, whose look shows the focus.
    update(QRegion(rect()).subtracted(viewport()->geometry()));
    updateCell(m_col, m_row);
}

bool StringGrid::focusNextPrevChild(bool next)
{
    // Where Tab moves between the cells, the focus never leaves the grid by it.
    return m_tabsBetweenCells ? false : QAbstractScrollArea::focusNextPrevChild(next);
}

void StringGrid::scrollContentsBy(int, int)
{
    // Any scroll moves every row, so the whole viewport is repainted.
    viewport()->update();
}
