#include "practice/PracticeDialog.h"

#include "platform/Connect.h"
#include "platform/Look.h"
#include "store/SQLiteHelper.h"

#include <QShowEvent>
#include <QToolButton>

namespace
{

const QString SequentialCaption = QString::fromUtf8("顺序练习");
const QString ShuffledCaption = QString::fromUtf8("随机练习");
// Limited to the count, so the shuffled list holds every question of the subset once.
const QString RandomSuffix = QStringLiteral(" order by random() limit ");

constexpr int ButtonWidth = 95;
constexpr int ButtonHeight = 32;
constexpr int ButtonGap = 20;
constexpr int BottomMargin = 14;

} // namespace

PracticeDialog::PracticeDialog(const QString &name, const QString &caption, int clientWidth, int clientHeight,
                               QWidget *parent)
    : Form(parent)
{
    setObjectName(name);
    setWindowTitle(caption);
    setBorder(Border::Dialog, 0);
    setClientSize(clientWidth, clientHeight);
    setFont(tahoma(11));

    const int left = (clientWidth - 2 * ButtonWidth - ButtonGap) / 2;
    const int top = clientHeight - ButtonHeight - BottomMargin;
    // The choice is made with the mouse: neither button takes focus nor answers Enter.
    sbtnSXLX = makeSpeedButton(this, QStringLiteral("sbtnSXLX"), SequentialCaption,
                               QStringLiteral(":/tessovar/glyph-sxlx.png"), {left, top, ButtonWidth, ButtonHeight});
    sbtnSJLX =
        makeSpeedButton(this, QStringLiteral("sbtnSJLX"), ShuffledCaption, QStringLiteral(":/tessovar/glyph-sjlx.png"),
                        {left + ButtonWidth + ButtonGap, top, ButtonWidth, ButtonHeight});
    // A failed count goes on to the error box once the dialog has closed.
    connectHandler(sbtnSXLX, &QToolButton::clicked, this, [this] { sbtnSXLXClick(); });
    connectHandler(sbtnSJLX, &QToolButton::clicked, this, [this] { sbtnSJLXClick(); });
}

PracticeDialog::~PracticeDialog() = default;

void PracticeDialog::sbtnSXLXClick()
{
    choose(SequentialCaption, false);
}

void PracticeDialog::sbtnSJLXClick()
{
    choose(ShuffledCaption, true);
}

void PracticeDialog::choose(const QString &buttonCaption, bool shuffled)
{
    m_choiceMade = false;
    TestType = testTypePrefix() + QLatin1Char('-') + buttonCaption;
    readFilter();

    // Whatever happens to the count, the table goes and the dialog closes; an error
    // then goes on to the caller. reset() empties tb before it frees the table.
    const auto release = [this] {
        tb.reset();
        close();
    };
    try {
        SQL = countStatement();
        tb = QueryTable(SQL);
        rowCount = tb->FieldAsString(tb->FieldIndex(QStringLiteral("rowCount")));
        SQL = listStatement();
        if (shuffled) {
            SQL = SQL + RandomSuffix + rowCount;
        }
        m_choiceMade = true;
    } catch (...) {
        release();
        throw;
    }
    release();
}

void PracticeDialog::showEvent(QShowEvent *event)
{
    // Each showing starts without a choice; the fields keep the last one.
    if (!event->spontaneous()) {
        m_choiceMade = false;
    }
    Form::showEvent(event);
}
