#pragma once

#include <QString>
#include <QStringList>

#include <optional>

class StringGrid;

// The answer-sheet cell texts shared by both answering windows, and the one rule
// by which every reader takes a cell apart.

// Both windows number their sheets row by row, this many cells to a row: question n
// sits in column (n - 1) mod 20 of row (n - 1) div 20.
constexpr int kSheetColumns = 20;
// Sequential and random practice run over the whole bank, the ids 1 to 902.
constexpr int kBankSize = 902;

// Selects the cell of question n, given as decimal text: the column first, then the
// row, each change a selection of the cell it reaches. A number outside the sheet
// is refused with the grid's own error before anything moves, so the selection
// never stops half-way on a cell nobody asked for.
void LocateCell(StringGrid &sheet, const QString &n);

extern const QString RightMark; // "√"
extern const QString WrongMark; // "×"

// Deletes the first "√", then the first "×".
QString DeleteAnswerMark(const QString &text);

// Splits a cell's text at ",": characters from U+0001 to U+0020 separate items
// and are dropped; a "," at the very end adds one empty item.
QStringList SplitCellItems(const QString &text);

// True when nothing but characters up to U+0020 stands in the text.
bool IsBlankText(const QString &text);

// The main window's List-mode cells: the hidden suffix carries the Question id.
QString ListModeCell(const QString &number, const QString &id);
QString MarkedListModeCell(const QString &number, const QString &mark, const QString &id);

// A cell read back: its Question number and Question id, both empty when it holds none.
struct CellRef {
    QString number;
    QString id;
};
// Deletes the mark and splits the text when it holds ","; a text without ","
// is a plain cell whose whole text is both number and id.
CellRef ReadCell(const QString &text);
// The sheet's selected cell read back; none when it holds no character at all.
std::optional<CellRef> ReadSelectedCell(const StringGrid &sheet);

// The Mode captions of the two plain practices; every other caption is List mode.
extern const QString SequentialMode; // "顺序练习"
extern const QString RandomMode;     // "随机练习"
bool IsPlainMode(const QString &modeCaption);
