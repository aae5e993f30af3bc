#pragma once

#include "support/TempBank.h"

#include <QString>

#include <memory>
#include <vector>

class Form;
class TFrmMain;

// The program's ten windows made as start-up makes them, over a copy of the sample
// bank in a fresh current directory, with the main window shown (its first showing
// numbers the sheet and shows question 1).
class MainWindowFixture
{
    // Declared first: made before the windows, and the windows go before the directory.
    SampleBankDir m_bank;
    std::vector<std::unique_ptr<Form>> m_forms;

  public:
    explicit MainWindowFixture(bool show = true);
    ~MainWindowFixture();

    TFrmMain &w;

    // The question on screen: the number in front of lblQuestion's text ("" when none).
    QString shownNumber() const;
    // The cell text of Question number n (1-based, row by row, 20 to a row).
    QString cell(int n) const;
    // The 1-based Question number of the current cell.
    int current() const;

    // The sheet of a list without questions: one row of empty cells, and the
    // question on screen still the one shown before.
    void expectEmptySheetKeeping(const QString &questionBefore) const;

    // From now on, every run of the sheet's selection handler is logged: the cell
    // it ran for and the question on screen after it.
    struct Selection {
        int col;
        int row;
        QString shown;
        bool operator==(const Selection &o) const
        {
            return col == o.col && row == o.row && shown == o.shown;
        }
    };
    void logSelections();
    std::vector<Selection> selections;

  private:
    static TFrmMain &make(std::vector<std::unique_ptr<Form>> &forms);
};

// Seeds the program's generator so that its next draw from 1 to 902, the draw of a
// random start or a random move, gives n.
void SeedToDraw(int n);
