#pragma once

#include <QSize>

#include <vector>

class QWidget;

// Keeps controls at their distances from the edges of their window's client area
// when it changes size: a control anchored left and right widens, one anchored
// right only moves with the right edge. Each change of size moves or widens the
// controls by the change, so a control placed anew by the program keeps its new place.
class Anchors
{
public:
    enum Side { Left = 1, Top = 2, Right = 4, Bottom = 8 };

    // clientSize is the size the control's place was laid out for.
    void add(QWidget *control, int sides, const QSize &clientSize);
    // Follows the client area to its new size. Each control remembers the size it
    // last followed: a window resized while hidden gets its resize event only at
    // its showing, and that event no longer knows the size before.
    void apply(const QSize &newSize);

private:
    struct Entry {
        QWidget *control;
        int sides;
        QSize followed;
    };
    std::vector<Entry> m_entries;
};
