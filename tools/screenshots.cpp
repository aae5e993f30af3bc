// Renders every window of the program over the sample bank into PNG files, so
// that anyone can look at the windows without running the program by hand:
//
//     QT_QPA_PLATFORM=offscreen build/screenshots OUTDIR
//
// It writes OUTDIR/bank (the sample bank, the program's working directory) and
// OUTDIR/<window name>.png for each window the program makes.

#include "SampleBank.h"
#include "Tessovar.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Random.h"

#include <QDialog>
#include <QDir>
#include <QEventLoop>
#include <QMessageBox>
#include <QPixmap>
#include <QPushButton>
#include <QTimer>

#include <cstdio>
#include <exception>

namespace
{

void say(const QString &text)
{
    std::fprintf(stderr, "screenshots: %s\n", qPrintable(text));
}

// Lets queued work, layouts and paints of the shown windows run out.
void settle(int milliseconds = 150)
{
    QEventLoop loop;
    QTimer::singleShot(milliseconds, &loop, &QEventLoop::quit);
    loop.exec();
}

// Nobody clicks here: a window that opens a message box or another window
// modally on its own (an error box, a notice) would wait forever. Every such
// modal widget is reported and closed as soon as it is the active one.
class ModalCloser final : public QObject
{
  public:
    ModalCloser()
    {
        m_timer.setInterval(50);
        connect(&m_timer, &QTimer::timeout, this, &ModalCloser::closeActive);
        m_timer.start();
    }

  private:
    void closeActive()
    {
        QWidget *modal = QApplication::activeModalWidget();
        if (!modal || !modal->isVisible()) {
            return;
        }
        if (auto *box = qobject_cast<QMessageBox *>(modal)) {
            say(QStringLiteral("closed a message box \"%1\": %2").arg(box->windowTitle(), box->text()));
            QAbstractButton *button = box->defaultButton();
            if (!button && !box->buttons().isEmpty()) {
                button = box->buttons().first();
            }
            if (button) {
                button->click();
            } else {
                box->reject();
            }
            return;
        }
        say(QStringLiteral("closed the modal window %1").arg(modal->objectName()));
        if (auto *dialog = qobject_cast<QDialog *>(modal)) {
            dialog->reject();
        } else {
            modal->hide();
        }
    }

    QTimer m_timer;
};

QString nameOf(const QWidget *window)
{
    return window->objectName().isEmpty() ? QString::fromLatin1(window->metaObject()->className())
                                          : window->objectName();
}

bool save(QWidget *window, const QDir &out)
{
    const QString path = out.filePath(nameOf(window) + QStringLiteral(".png"));
    const QPixmap picture = window->grab();
    if (picture.isNull() || !picture.save(path, "PNG")) {
        say(QStringLiteral("cannot write %1").arg(path));
        return false;
    }
    std::printf("%s (%dx%d)\n", qPrintable(path), picture.width(), picture.height());
    return true;
}

} // namespace

int main(int argc, char **argv)
{
    if (argc != 2) {
        std::fprintf(stderr, "usage: screenshots OUTDIR\n");
        return 2;
    }
    Application app(argc, argv);
    // The same draws on every run, so two sets of screenshots compare.
    RandomSeed(2013);

    const QDir out(QDir::current().absoluteFilePath(QString::fromLocal8Bit(argv[1])));
    const QString bankDir = out.filePath(QStringLiteral("bank"));
    if (!QDir().mkpath(bankDir)) {
        say(QStringLiteral("cannot make %1").arg(bankDir));
        return 1;
    }
    // The windows are worth a look even over a missing or broken bank.
    try {
        // DIR/bank is the screenshots' own: each run starts from a fresh sample.
        MakeSampleBank(bankDir, SampleOverwrite::Force);
    } catch (const std::exception &e) {
        say(QStringLiteral("the sample bank failed: %1").arg(QString::fromUtf8(e.what())));
    } catch (...) {
        say(QStringLiteral("the sample bank failed"));
    }
    if (!QDir::setCurrent(bankDir)) {
        say(QStringLiteral("cannot change into %1").arg(bankDir));
        return 1;
    }

    ModalCloser closer;
    auto forms = CreateForms();
    int failures = 0;

    Form *main = app.mainForm();
    if (main) {
        main->show();
        settle(300);
        failures += save(main, out) ? 0 : 1;
    }
    for (const auto &form : forms) {
        if (form.get() == main) {
            continue;
        }
        form->show();
        settle();
        failures += save(form.get(), out) ? 0 : 1;
        form->hide();
        settle(50);
    }

    // The windows go before the application object, as in the program.
    forms.clear();
    return failures == 0 ? 0 : 1;
}
