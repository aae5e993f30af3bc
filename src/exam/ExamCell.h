#pragma once

#include <QString>

// The exam sheet's three cell texts. The number shows on the cell's first line and
// the mark on its second, three blanks in; the id comes after four carriage returns,
// below the visible part of the row. All three read back by the shared parse rule.

// n, 4 CR, 19 blanks, ",", id.
QString UnansweredExamCell(const QString &number, const QString &id);
// n, 1 CR, 3 blanks, the mark, 4 CR, 26 blanks ("√") or 27 blanks ("×"), ",", id.
QString AnsweredExamCell(const QString &number, bool right, const QString &id);
