#pragma once

#include <QSize>

#include <vector>

class QWidget;

// Keeps controls at their distances from the edges of their parent's client area
// when it changes size: a control anchored left and right widens, one anchored
// right only moves with the right edge. Each change of size moves or widens the
// controls by the change, so a control placed anew by the program keeps its new place.
class Anchors
{
public:
    enum Side { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    void add(QWidget *control, int sides);
    void apply(const QSize &oldSize, const QSize &newSize) const;

private:
    struct Entry {
        QWidget *control;
        int sides;
    };
    std::vector<Entry> m_entries;
};
