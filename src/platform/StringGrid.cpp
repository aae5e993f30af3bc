#include "platform/StringGrid.h"

StringGrid::StringGrid(QWidget *parent) : QAbstractScrollArea(parent)
{
    m_colWidths.assign(static_cast<std::size_t>(m_colCount), m_defaultColWidth);
    m_cells.assign(static_cast<std::size_t>(m_rowCount), std::vector<QString>(static_cast<std::size_t>(m_colCount)));
}

StringGrid::~StringGrid() = default;

void StringGrid::setColCount(int count) { m_colCount = std::max(1, count); }
void StringGrid::setRowCount(int count) { m_rowCount = std::max(1, count); }
void StringGrid::setCol(int col) { m_col = col; }
void StringGrid::setRow(int row) { m_row = row; }
QString StringGrid::Cells(int, int) const { return {}; }
void StringGrid::setCells(int, int, const QString &) {}
void StringGrid::setDefaultColWidth(int width) { m_defaultColWidth = width; }
int StringGrid::ColWidths(int) const { return m_defaultColWidth; }
void StringGrid::setColWidths(int, int) {}
void StringGrid::setDefaultRowHeight(int height) { m_defaultRowHeight = height; }
void StringGrid::setGridLines(bool on) { m_gridLines = on; }
void StringGrid::setColor(const QColor &background) { m_color = background; }
void StringGrid::setTextColor(const QColor &text) { m_textColor = text; }
void StringGrid::setWordWrap(bool on) { m_wordWrap = on; }
void StringGrid::setDrawFocusSelected(bool on) { m_drawFocusSelected = on; }
int StringGrid::TopRow() const { return 0; }
void StringGrid::setTopRow(int) {}
int StringGrid::VisibleRowCount() const { return 0; }
QRect StringGrid::CellRect(int, int) const { return {}; }
bool StringGrid::MouseToCell(const QPoint &, int &, int &) const { return false; }
void StringGrid::paintEvent(QPaintEvent *) {}
void StringGrid::mousePressEvent(QMouseEvent *) {}
void StringGrid::keyPressEvent(QKeyEvent *) {}
void StringGrid::resizeEvent(QResizeEvent *) {}
void StringGrid::focusInEvent(QFocusEvent *) {}
void StringGrid::focusOutEvent(QFocusEvent *) {}
bool StringGrid::focusNextPrevChild(bool) { return false; }
void StringGrid::scrollContentsBy(int, int) {}
void StringGrid::moveCurrent(int, int) {}
void StringGrid::checkIndex(int, int) const {}
void StringGrid::scrollIntoView(int) {}
void StringGrid::updateScrollBar() {}
int StringGrid::rowTop(int) const { return 0; }
