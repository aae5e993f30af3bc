#pragma once

// What the exam tests share: the exam window over the sample bank, its sheet read
// back, a learner's right and wrong answers, and the modal windows of the exam
// chain driven as they open.

#include "exam/ExamCell.h"
#include "exam/QZMNFrm1.h"
#include "exam/QZMNFrm2.h"
#include "exam/SubmitFrm.h"
#include "platform/AnsiText.h"
#include "platform/Label.h"
#include "platform/StringGrid.h"
#include "platform/Timer.h"
#include "practice/MainFrm.h"
#include "practice/SheetCell.h"
#include "support/MainWindow.h"
#include "support/Modal.h"

#include <QApplication>
#include <QMessageBox>
#include <QPushButton>
#include <QTimer>
#include <QToolButton>

#include <gtest/gtest.h>

#include <functional>
#include <memory>

namespace exam
{

// Hides every modal window: the way out when a step never came.
inline void closeAllModal()
{
    closeEveryModal();
}

// Runs the action once `window` is the active modal window. A window that never
// comes fails the test and closes whatever is modal, so that no test hangs.
inline void whenActive(QWidget *window, std::function<void()> action)
{
    whenModalWindow(window, std::move(action));
}

// Takes every message box that opens while it lives: keeps its text (carriage
// returns as line breaks, as the box shows them), lets a test look at the windows
// while the box is up, then presses OK.
class MessageBoxLog
{
  public:
    MessageBoxLog()
    {
        QObject::connect(&m_timer, &QTimer::timeout, &m_timer, [this] { poll(); });
        m_timer.start(5);
    }
    QStringList texts;
    std::function<void()> whileShown;

  private:
    // Every message box is expected while the log lives: it takes them all.
    ModalClaim m_claim{ModalClaim::What::MessageBoxes};
    void poll()
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box || !box->isVisible()) {
            return;
        }
        texts << box->text();
        if (whileShown) {
            whileShown();
        }
        box->button(QMessageBox::Ok)->click();
    }
    QTimer m_timer;
};

// The ten windows over a copy of the sample bank with the main window shown, and
// the exam window at hand.
class ExamFixture : public ::testing::Test
{
  protected:
    MainWindowFixture main;
    TFrmQZMN2 &x = *FrmQZMN2;
    MessageBoxLog boxes;
    bool m_boxesExpected = false;

    ~ExamFixture() override
    {
        closeAllModal();
        for (QWidget *w :
             {static_cast<QWidget *>(FrmSubmit), static_cast<QWidget *>(FrmQZMN2), static_cast<QWidget *>(FrmQZMN1)}) {
            w->hide();
        }
    }

    // A test that gives rise to message boxes says so and checks their texts; in
    // any other test the log's taking a box fails the test with its text.
    void expectBoxes()
    {
        m_boxesExpected = true;
    }
    void TearDown() override
    {
        if (!m_boxesExpected) {
            EXPECT_TRUE(boxes.texts.isEmpty())
                << "unexpected message boxes: " << boxes.texts.join(QStringLiteral(" | ")).toStdString();
        }
    }

    // Starts an exam the way the notice does, without its modal loop, so that the
    // test can go on driving the window.
    void start()
    {
        x.show();
        QApplication::processEvents();
    }

    // The real chain of modal windows, as the learner meets it. The main window's
    // mock-exam button shows the notice modally; `atNotice` runs once the notice is
    // the active modal window, then the notice is closed and the call returns.
    void throughNotice(std::function<void()> atNotice)
    {
        whenActive(FrmQZMN1, [atNotice = std::move(atNotice)] {
            atNotice();
            FrmQZMN1->close();
        });
        main.w.sbtnQZMN->click();
    }
    // From the notice: its confirm button shows the exam window modally and `inExam`
    // runs once the exam window is the active modal window. An exam that `inExam`
    // leaves open ends by the close box; the call returns when the window has closed.
    void sitExam(std::function<void()> inExam)
    {
        whenActive(&x, [this, inExam = std::move(inExam)] {
            inExam();
            if (x.isVisible()) {
                x.close();
            }
        });
        FrmQZMN1->btnOK->click();
    }
    // One exam in the whole chain: main window, notice, exam window.
    void sitOneExam(std::function<void()> inExam)
    {
        throughNotice([this, &inExam] { sitExam(std::move(inExam)); });
    }

    // A question of a kind for a test that needs one, whatever the draw put in cell n:
    // the bank's row of the cell's question becomes a text-only question of that
    // kind, right answer "B" or "对", nothing recorded. Display it afresh with show(n).
    enum class Kind { Choice, TrueFalse };
    void makeKind(int n, Kind kind)
    {
        const QByteArray right = kind == Kind::Choice ? QByteArray("B") : toAnsi(QString::fromUtf8("对"));
        RawExec(QStringLiteral("update tb_test set testType=") +
                (kind == Kind::Choice ? QStringLiteral("1") : QStringLiteral("2")) +
                QStringLiteral(", testCategory=1, pic=NULL, userAnswer='', Answer=cast(x'") +
                QString::fromLatin1(right.toHex()) + QStringLiteral("' as text) where id=") + idOf(n));
    }
    // Selects cell n and displays its question from the bank, as a learner coming back to it sees it.
    void show(int n)
    {
        x.LocateTest(QString::number(n));
        x.ShowTest(QString::number(n), idOf(n));
    }

    QString cell(int n) const
    {
        return x.sg->Cells((n - 1) % 20, (n - 1) / 20);
    }
    QString idOf(int n) const
    {
        return ReadCell(cell(n)).id;
    }
    int current() const
    {
        return x.sg->Row() * 20 + x.sg->Col() + 1;
    }
    // The Question number in front of the question text.
    QString shownNumber() const
    {
        const QString text = x.lblQuestion->caption();
        const qsizetype dot = text.indexOf(QStringLiteral(". "));
        return dot < 0 ? QString() : text.left(dot);
    }

    // The answer button that records `code`.
    QPushButton *buttonFor(const QString &code) const
    {
        if (code == QString::fromUtf8("对")) {
            return x.btnCorrect;
        }
        if (code == QString::fromUtf8("错")) {
            return x.btnWrong;
        }
        const QString letters = QStringLiteral("ABCD");
        QPushButton *buttons[] = {x.btnA, x.btnB, x.btnC, x.btnD};
        const qsizetype at = letters.indexOf(code);
        return at >= 0 && code.size() == 1 ? buttons[at] : nullptr;
    }
    // The learner's right answer to the question on display, or a wrong one.
    void answer(bool right)
    {
        const QString code = x.lblAnswer->caption();
        QPushButton *button = buttonFor(code);
        ASSERT_NE(button, nullptr) << code.toStdString();
        if (!right) {
            for (QPushButton *other : {x.btnA, x.btnB, x.btnC, x.btnD, x.btnCorrect, x.btnWrong}) {
                if (other != button && other->isVisibleTo(&x)) {
                    button = other;
                    break;
                }
            }
        }
        ASSERT_TRUE(button->isVisibleTo(&x));
        button->click();
    }

    // Hands the exam in through the confirmation dialog, choosing one of its buttons;
    // inside sitExam the dialog is shown modally over the modal exam window.
    void handIn(bool confirm)
    {
        whenActive(FrmSubmit, [confirm] { (confirm ? FrmSubmit->btnSubmit : FrmSubmit->btnGOON)->click(); });
        x.btnSubmit->click();
    }
};

} // namespace exam
