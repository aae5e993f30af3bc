#pragma once

#include "platform/Exception.h"

#include <QAbstractScrollArea>
#include <QColor>
#include <QString>

#include <functional>
#include <vector>

class QPainter;

// Raised by the grid for an index outside its columns or rows.
class EInvalidGridOperation : public Exception
{
  public:
    using Exception::Exception;
};

// A string grid: ColCount x RowCount cells of text, one current cell, no fixed
// rows or columns, no editing, no range selection.
//
// Selection: assigning Col or Row the value it already has does nothing. Any
// other value is range-checked first ("Grid index out of range", nothing moves),
// then OnSelectCell runs for the target, then the current cell moves there and is
// scrolled into view. Clicks and the navigation keys take the same way. An
// exception from OnSelectCell leaves the current cell where it was; from an
// assignment it propagates to the caller, from a click or a key it goes to the
// application's error box.
//
// Reading Cells or ColWidths outside the grid gives "" or the default width; writing
// there raises EInvalidGridOperation.
//
// Drawing: each cell is drawn in the grid's own classic way (background, one line
// of text up to its first carriage return), then
// OnDrawCell runs with the cell's rectangle and state. Only the cells inside the
// region to repaint are drawn, and a move or a new text asks for the cells it
// changed alone. A cell for which CoversCell is true is left to OnDrawCell, which
// paints all of it: the grid only prepares the painter (clip, font, text colour).
class StringGrid : public QAbstractScrollArea
{
    Q_OBJECT
  public:
    enum DrawStateFlag { Selected = 1, Focused = 2 };
    using DrawState = int;

    explicit StringGrid(QWidget *parent = nullptr);
    ~StringGrid() override;

    // A count below 1 is taken as 1. Lowering it below the current column (row)
    // moves the current cell to the last remaining column (row) through OnSelectCell;
    // since the old cell is gone, the move happens even if the handler refuses it or
    // raises (the exception then propagates). Cells of removed rows and columns are
    // dropped.
    int ColCount() const
    {
        return m_colCount;
    }
    void setColCount(int count);
    int RowCount() const
    {
        return m_rowCount;
    }
    void setRowCount(int count);

    int Col() const
    {
        return m_col;
    }
    void setCol(int col);
    int Row() const
    {
        return m_row;
    }
    void setRow(int row);

    QString Cells(int col, int row) const;
    void setCells(int col, int row, const QString &text);

    void setDefaultColWidth(int width); // sets every column
    int ColWidths(int col) const;
    void setColWidths(int col, int width);
    int DefaultRowHeight() const
    {
        return m_defaultRowHeight;
    }
    void setDefaultRowHeight(int height);

    // 1-pixel lines between the cells (on by default).
    void setGridLines(bool on);
    // The width of the lines between the cells, in pixels (1 unless set).
    void setGridLineWidth(int width);
    // The background and text colours of cells that are not current.
    void setColor(const QColor &background);
    void setTextColor(const QColor &text);
    // Whether the current cell is drawn in the selection colours (on by default).
    void setDrawFocusSelected(bool on);
    // Whether Tab and Shift+Tab move from cell to cell, round from the last cell to
    // the first (on by default). Off, they take the focus to the next or previous
    // control, as in any dialog, and leave the current cell where it is.
    void setTabsBetweenCells(bool on)
    {
        m_tabsBetweenCells = on;
    }

    int TopRow() const;
    void setTopRow(int row);
    int VisibleRowCount() const;
    // The cell's rectangle in the viewport; empty when the cell is scrolled out.
    QRect CellRect(int col, int row) const;
    // The cell under a point of the viewport, or false.
    bool MouseToCell(const QPoint &point, int &col, int &row) const;

    // Runs before the current cell moves to (col, row); clearing canSelect refuses the move.
    std::function<void(int col, int row, bool &canSelect)> OnSelectCell;
    // Runs after the grid's own drawing of each cell it paints.
    std::function<void(QPainter &painter, int col, int row, const QRect &rect, DrawState state)> OnDrawCell;
    // True when OnDrawCell paints the whole cell, so that the grid's own drawing
    // of it would only be painted over.
    std::function<bool(int col, int row)> CoversCell;

  protected:
    void paintEvent(QPaintEvent *event) override;
    void mousePressEvent(QMouseEvent *event) override;
    void keyPressEvent(QKeyEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void focusInEvent(QFocusEvent *event) override;
    void focusOutEvent(QFocusEvent *event) override;
    bool focusNextPrevChild(bool next) override;
    void scrollContentsBy(int dx, int dy) override;

  private:
    void moveCurrent(int col, int row);
    // Asks for a repaint of one cell, where it is in view.
    void updateCell(int col, int row);
    void updateFocusLook();
    // The way of clicks and keys: no exception escapes into the event loop.
    void moveByUser(int col, int row);
    // After the counts shrank: the current cell must not stay outside the grid.
    void followShrink(int col, int row);
    void checkIndex(int col, int row) const;
    void scrollIntoView(int row);
    void updateScrollBar();
    int rowTop(int row) const;
    int colLeft(int col) const;
    int lineWidth() const
    {
        return m_gridLines ? m_gridLineWidth : 0;
    }
    int rowStep() const
    {
        return m_defaultRowHeight + lineWidth();
    }
    // Rows whose cells fit wholly into the viewport's height, from any top row.
    int rowsInView() const;

    int m_colCount = 5;
    int m_rowCount = 5;
    int m_col = 0;
    int m_row = 0;
    int m_defaultColWidth = 64;
    int m_defaultRowHeight = 24;
    bool m_gridLines = true;
    int m_gridLineWidth = 1;
    bool m_drawFocusSelected = true;
    bool m_tabsBetweenCells = true;
    QColor m_color = Qt::white;
    QColor m_textColor = Qt::black;
    std::vector<int> m_colWidths;
    std::vector<std::vector<QString>> m_cells; // [row][col]
};
