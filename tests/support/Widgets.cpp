/*
 * Turns a window into text lines, one per named control, so that a test can compare screens before
 * and after an action and print only what changed. stateOf writes a control's name, class,
 * visibility, geometry and one detail chosen by the first matching control kind. ScreenState adds
 * a line per cell after each grid's own line. ScreenDifference pairs the lines of two states by
 * position.
 */
#include "support/Widgets.h"

#include "platform/ImageBox.h"
#include "platform/Label.h"
#include "platform/StringGrid.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QCryptographicHash>
#include <QGroupBox>
#include <QLineEdit>

namespace
{

QString pictureOf(const QImage &image)
{
    // A widget with no picture reads "none" rather than a size and hash.
    if (image.isNull()) {
        return QStringLiteral("none");
    }
    // Converting first makes the same pixels held in different formats give the same fingerprint:
    // the size, then the first twelve hex digits of the SHA-1 of the pixel bytes.
    const QImage rgb = image.convertToFormat(QImage::Format_ARGB32);
    const QByteArray bits(reinterpret_cast<const char *>(rgb.constBits()), rgb.sizeInBytes());
    return QStringLiteral("%1x%2 %3")
        .arg(image.width())
        .arg(image.height())
        .arg(QString::fromLatin1(QCryptographicHash::hash(bits, QCryptographicHash::Sha1).toHex().left(12)));
}

QString stateOf(QWidget *w, QWidget *window)
{
    // Geometry is relative to the parent, so a control moved with its window reads the same.
    const QRect g = w->geometry();
    QString line = w->objectName() + QLatin1Char(' ') + QString::fromLatin1(w->metaObject()->className()) +
                   (w->isVisibleTo(window) ? QStringLiteral(" shown ") : QStringLiteral(" hidden ")) +
                   QStringLiteral("%1,%2 %3x%4").arg(g.x()).arg(g.y()).arg(g.width()).arg(g.height());
    // Carriage returns are written as \r so that a multi-line caption stays on its one line.
    const auto quoted = [](const QString &text) {
        return QStringLiteral(" \"") + QString(text).replace(QLatin1Char('\r'), QStringLiteral("\\r")) +
               QLatin1Char('"');
    };
    // Only the first kind that matches adds its detail, so the order of these checks decides what
    // a control shows.
    if (auto *label = qobject_cast<Label *>(w)) {
        line += quoted(label->caption());
    } else if (auto *button = qobject_cast<QAbstractButton *>(w)) {
        line += quoted(button->text());
        if (button->isCheckable()) {
            line += button->isChecked() ? QStringLiteral(" checked") : QStringLiteral(" unchecked");
        }
    } else if (auto *box = qobject_cast<QGroupBox *>(w)) {
        line += quoted(box->title());
    } else if (auto *combo = qobject_cast<QComboBox *>(w)) {
        line += QStringLiteral(" item %1").arg(combo->currentIndex());
    } else if (auto *edit = qobject_cast<QLineEdit *>(w)) {
        line += quoted(edit->text());
    } else if (auto *image = qobject_cast<ImageBox *>(w)) {
        line += QStringLiteral(" picture ") + pictureOf(image->picture()) +
                (image->stretch() ? QStringLiteral(" stretched") : QString());
    } else if (auto *grid = qobject_cast<StringGrid *>(w)) {
        line += QStringLiteral(" %1x%2 at %3,%4")
                    .arg(grid->ColCount())
                    .arg(grid->RowCount())
                    .arg(grid->Col())
                    .arg(grid->Row());
    }
    // Disabled is noted for every kind, after its detail.
    if (!w->isEnabled()) {
        line += QStringLiteral(" disabled");
    }
    return line;
}

} // namespace

QStringList ScreenState(QWidget *window)
{
    QStringList state;
    state << QStringLiteral("window \"") + window->windowTitle() + QLatin1Char('"');
    for (QWidget *w : window->findChildren<QWidget *>()) {
        if (w->objectName().isEmpty() || w->objectName().startsWith(QLatin1String("qt_"))) {
            continue; // the parts Qt makes inside a control
        }
        state << stateOf(w, window);
        if (auto *grid = qobject_cast<StringGrid *>(w)) {
            // Cells go row by row, column inside row: a 20 by 5 grid adds 100 lines after its own.
            for (int row = 0; row < grid->RowCount(); ++row) {
                for (int col = 0; col < grid->ColCount(); ++col) {
                    state << QStringLiteral("  cell %1,%2 \"").arg(col).arg(row) +
                                 grid->Cells(col, row).replace(QLatin1Char('\r'), QStringLiteral("\\r")) +
                                 QLatin1Char('"');
                }
            }
        }
    }
    return state;
}

std::string ScreenDifference(const QStringList &before, const QStringList &after)
{
    std::string text;
    // Lines pair by index, so one inserted line makes every later pair differ; the shorter list
    // reads "(nothing)", so 3 lines against 4 reports the fourth against "(nothing)".
    for (qsizetype i = 0; i < std::max(before.size(), after.size()); ++i) {
        const QString a = i < before.size() ? before.at(i) : QStringLiteral("(nothing)");
        const QString b = i < after.size() ? after.at(i) : QStringLiteral("(nothing)");
        if (a != b) {
            text += "\n  before: " + a.toStdString() + "\n  after:  " + b.toStdString();
        }
    }
    return text;
}
