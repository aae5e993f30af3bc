/*
 * Builds the program's forms for a test and reads the main window's label and grid as question
 * numbers, 20 cells to a row; the destructor clears the forms before the bank directory goes.
 */
#include "support/MainWindow.h"

#include "Tessovar.h"
#include "platform/Label.h"
#include "platform/Random.h"
#include "platform/StringGrid.h"
#include "practice/MainFrm.h"

#include <QApplication>

#include <gtest/gtest.h>

#include <cstdint>

TFrmMain &MainWindowFixture::make(std::vector<std::unique_ptr<Form>> &forms)
{
    forms = CreateForms();
    return *FrmMain;
}

// w binds to FrmMain once CreateForms has run; processEvents lets the first showing finish.
MainWindowFixture::MainWindowFixture(bool show) : w(make(m_forms))
{
    if (show) {
        w.show();
        QApplication::processEvents();
    }
}

MainWindowFixture::~MainWindowFixture()
{
    m_forms.clear();
}

QString MainWindowFixture::shownNumber() const
{
    const QString text = w.lblQuestion->caption();
    const qsizetype dot = text.indexOf(QStringLiteral(".("));
    return dot < 0 ? QString() : text.left(dot);
}

QString MainWindowFixture::cell(int n) const
{
    // Column, then row: question 23 is column 2, row 1.
    return w.sg->Cells((n - 1) % 20, (n - 1) / 20);
}

int MainWindowFixture::current() const
{
    return w.sg->Row() * 20 + w.sg->Col() + 1;
}

void MainWindowFixture::expectEmptySheetKeeping(const QString &questionBefore) const
{
    EXPECT_EQ(w.sg->RowCount(), 1);
    for (int k = 1; k <= 20; ++k) {
        EXPECT_EQ(cell(k), QString()) << k;
    }
    EXPECT_EQ(w.lblQuestion->caption(), questionBefore);
}

void MainWindowFixture::logSelections()
{
    selections.clear();
    auto handler = w.sg->OnSelectCell;
    // Runs the earlier handler first, so the logged question is the one shown after it.
    w.sg->OnSelectCell = [this, handler](int col, int row, bool &canSelect) {
        handler(col, row, canSelect);
        selections.push_back({col, row, shownNumber()});
    };
}

void SeedToDraw(int n)
{
    // Seeds from 0 up until one draws n, then reseeds so that draw comes next.
    for (std::uint32_t seed = 0;; ++seed) {
        RandomSeed(seed);
        if (RandomRange(1, 902) == n) {
            RandomSeed(seed);
            return;
        }
    }
}
