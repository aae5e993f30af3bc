// Main window, the answer sheet: numbering, List-mode filling, column widths, selecting a
// question's cell, and the sheet's own drawing and selection handlers.
#include "practice/MainFrm.h"

#include "platform/Label.h"
#include "platform/StringGrid.h"
#include "practice/SheetCell.h"
#include "store/SQLiteHelper.h"

#include <QPainter>

#include <cmath>

void TFrmMain::InitGrid(int n)
{
    const int rows = (n + kSheetColumns - 1) / kSheetColumns;
    sg->setRowCount(rows);
    int k = 0;
    for (int row = 0; row < rows; ++row) {
        for (int col = 0; col < kSheetColumns; ++col) {
            ++k;
            if (k <= n) {
                sg->setCells(col, row, QString::number(k));
            }
        }
    }
}

void TFrmMain::ResizeGrid()
{
    // Nearest integer, a half going to the even neighbour (the default rounding mode).
    const int width = static_cast<int>(std::nearbyint((sg->width() - 60) / static_cast<double>(kSheetColumns)));
    for (int col = 0; col < kSheetColumns; ++col) {
        sg->setColWidths(col, width);
    }
}

void TFrmMain::FormResize()
{
    if (sg) {
        ResizeGrid();
    }
}

void TFrmMain::LocateTest(const QString &n)
{
    LocateCell(*sg, n);
}

void TFrmMain::LoadTestList(const QString &sql, const QString &count)
{
    if (sql.isEmpty()) {
        return;
    }
    for (int row = 0; row < sg->RowCount(); ++row) {
        for (int col = 0; col < kSheetColumns; ++col) {
            sg->setCells(col, row, QString());
        }
    }
    InitGrid(StrToInt(count));

    const std::unique_ptr<TSQLiteTable> tb = QueryTable(sql);
    if (tb->RowCount() == 0) {
        return;
    }
    const int idField = tb->FieldIndex(QStringLiteral("id"));
    for (int row = 0; row < sg->RowCount(); ++row) {
        for (int col = 0; col < kSheetColumns; ++col) {
            const QString text = sg->Cells(col, row);
            if (IsBlankText(text)) {
                continue;
            }
            if (tb->Eof()) {
                // The list ran short of the count: a numbered cell without an id would
                // be read as a plain cell and answer for the question of that id.
                sg->setCells(col, row, QString());
                continue;
            }
            const QString id = tb->FieldAsString(idField);
            // The cell reader splits at blanks and commas, so an id such as "9,10"
            // or " 8" would come back as another question's; its cell stays empty
            // and the ids after it keep their places.
            sg->setCells(col, row, IsPlainId(id) ? ListModeCell(text, id) : QString());
            tb->Next();
        }
    }

    LocateTest(QStringLiteral("1"));
    const QStringList items = SplitCellItems(sg->Cells(sg->Col(), sg->Row()));
    if (items.size() >= 2) {
        ShowTest(items.at(0), items.at(1));
    }
}

void TFrmMain::sgSelectCell(int col, int row, bool &canSelect)
{
    canSelect = true;
    const QString text = DeleteAnswerMark(sg->Cells(col, row));
    QString number;
    QString id;
    if (IsPlainMode(lblTestType->caption())) {
        number = text;
        id = text;
    } else if (text.contains(QLatin1Char(','))) {
        const QStringList items = SplitCellItems(text);
        number = items.value(0);
        id = items.value(1);
    }
    if (!id.isEmpty()) {
        ShowTest(number, id);
    }
}

bool TFrmMain::sgCoversCell(int col, int row) const
{
    const QString text = sg->Cells(col, row);
    return text.contains(RightMark) || text.contains(WrongMark);
}

void TFrmMain::sgDrawCell(QPainter &painter, int col, int row, const QRect &rect, int)
{
    const QString text = sg->Cells(col, row);
    QColor textColor;
    if (text.contains(RightMark)) {
        textColor = Qt::white;
    } else if (text.contains(WrongMark)) {
        textColor = QColor(255, 0, 0);
    } else {
        return;
    }
    painter.save();
    painter.setClipRect(rect);
    painter.fillRect(rect, QColor(0, 128, 0));
    painter.setPen(textColor);
    painter.setFont(sg->font());
    // On one line only the number and the mark are seen; the hidden suffix starts at the first CR.
    const QString shown = text.left(text.indexOf(QLatin1Char('\r')));
    const QFontMetrics metrics(sg->font());
    painter.drawText(QPoint(rect.left(), rect.top() + 4 + metrics.ascent()), shown);
    painter.restore();
}
