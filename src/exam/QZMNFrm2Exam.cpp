// Exam window, the exam itself: answers recorded and judged at once, the 45-minute countdown,
// the hand-in with its confirmation, and the grading with the score message.
#include "exam/QZMNFrm2.h"

#include "exam/ExamCell.h"
#include "exam/SubmitFrm.h"
#include "platform/Exception.h"
#include "platform/Label.h"
#include "platform/Shell.h"
#include "platform/StringGrid.h"
#include "platform/Timer.h"
#include "practice/SheetCell.h"
#include "store/SQLiteHelper.h"
#include "store/ZufPublic.h"

#include <QStringList>

namespace
{
const int kPassMark = 90;
const QString kStartTime = QStringLiteral("45:00");

// The time left, "mm:ss", read as a time of day behind "00:"; -1 when it is none.
int secondsLeft(const QString &caption)
{
    const QStringList parts = (QStringLiteral("00:") + caption).split(QLatin1Char(':'));
    if (parts.size() != 3) {
        return -1;
    }
    int fields[3] = {0, 0, 0};
    for (int i = 0; i < 3; ++i) {
        bool ok = false;
        fields[i] = parts.at(i).trimmed().toInt(&ok);
        if (!ok || parts.at(i).trimmed().isEmpty() || fields[i] < 0) {
            return -1;
        }
    }
    if (fields[1] > 59 || fields[2] > 59) {
        return -1;
    }
    return fields[1] * 60 + fields[2];
}
} // namespace

void TFrmQZMN2::AnswerTest(const QString &answer)
{
    // Only a cell of the draw carries a plain id; anything else is no question.
    const std::optional<CellRef> cell = ReadSelectedCell(*sg);
    if (!cell || !IsPlainId(cell->id)) {
        return;
    }
    const bool right = recordAnswer(answer, cell->id);
    if (!right) {
        SetEasyWrong(cell->id);
    }
    sg->setCells(sg->Col(), sg->Row(), AnsweredExamCell(cell->number, right, cell->id));
}

void TFrmQZMN2::startCountdown()
{
    lblTimeout->setCaption(kStartTime);
    // Off and on again: the first tick comes a full second after the start.
    tmTimeout->setEnabled(false);
    tmTimeout->setEnabled(true);
}

void TFrmQZMN2::stopCountdown()
{
    tmTimeout->setEnabled(false);
}

void TFrmQZMN2::tmTimeoutTimer()
{
    const QString caption = lblTimeout->caption();
    int seconds = secondsLeft(caption);
    if (seconds < 0) {
        throw EConvertError(QStringLiteral("'00:%1' is not a valid time").arg(caption));
    }
    // One second off per tick, however late it comes; never below zero.
    if (seconds > 0) {
        --seconds;
    }
    lblTimeout->setCaption(
        QStringLiteral("%1:%2").arg(seconds / 60, 2, 10, QLatin1Char('0')).arg(seconds % 60, 2, 10, QLatin1Char('0')));
    if (lblTimeout->caption() == QStringLiteral("00:00")) {
        stopCountdown();
        // Time is up while the learner is still asked whether to hand in: the
        // question is moot, so the dialog goes as if "go on" had been chosen and
        // the hand-in waiting on it grades nothing; the exam is graded once, here.
        if (FrmSubmit && FrmSubmit->isVisible()) {
            FrmSubmit->btnGOONClick();
        }
        SubmitExam();
    }
}

void TFrmQZMN2::btnSubmitClick()
{
    FrmSubmit->showModal();
    // Only an exam still on screen is graded: a time-out has done it already.
    if (FrmSubmit->isSubmit == 1 && isVisible()) {
        stopCountdown();
        SubmitExam();
    }
}

void TFrmQZMN2::SubmitExam()
{
    int score = 0;
    for (int col = 0; col < sg->ColCount(); ++col) {
        for (int row = 0; row < sg->RowCount(); ++row) {
            if (sg->Cells(col, row).contains(RightMark)) {
                ++score;
            }
        }
    }
    if (score < kPassMark) {
        showMessage(QString::fromUtf8("OMG!   您本次考试得分:") + QString::number(score) + QStringLiteral("\r\r") +
                    QString::fromUtf8("革命尚未成功同志仍需努力!"));
    } else {
        showMessage(QString::fromUtf8("恭喜您!您本次考试得分:") + QString::number(score) + QStringLiteral("\r\r") +
                    QString::fromUtf8("考试通过了,Varnel软件代表全国人民祝贺您!继续保持哦!!"));
    }
    close();
}
