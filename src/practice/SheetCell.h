#pragma once

#include <QString>
#include <QStringList>

// The answer-sheet cell texts shared by both answering windows, and the one rule
// by which every reader takes a cell apart.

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

// The Mode captions of the two plain practices; every other caption is List mode.
extern const QString SequentialMode; // "顺序练习"
extern const QString RandomMode;     // "随机练习"
bool IsPlainMode(const QString &modeCaption);
