#include "platform/Form.h"

#include "platform/Application.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>

Form::Form(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (auto *app = Application::instance()) {
        app->registerForm(this);
    }
}

Form::~Form()
{
    if (auto *app = Application::instance()) {
        app->unregisterForm(this);
    }
}

void Form::setBorder(Border border, int borderIcons)
{
    Qt::WindowFlags flags = Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
    if (border == Border::Dialog) {
        flags |= Qt::Dialog;
    }
    if (borderIcons & SystemMenu) {
        flags |= Qt::WindowSystemMenuHint | Qt::WindowCloseButtonHint;
    }
    if (borderIcons & Minimize) {
        flags |= Qt::WindowMinimizeButtonHint;
    }
    if (borderIcons & Maximize) {
        flags |= Qt::WindowMaximizeButtonHint;
    }
    setWindowFlags(flags);
    // A fixed frame without a maximise box never changes size; with one, maximising
    // is the only way its size changes, which the window manager needs room for.
    if (border != Border::Sizeable && !(borderIcons & Maximize)) {
        setFixedSize(size());
    }
    setProperty("fixedBorder", border != Border::Sizeable);
}

void Form::setClientSize(int width, int height)
{
    if (property("fixedBorder").toBool() && minimumSize() == maximumSize()) {
        setFixedSize(width, height);
    } else {
        resize(width, height);
    }
}

void Form::setProgramIcon()
{
    setIconFromResource(QStringLiteral(":/tessovar/icon.png"));
}

void Form::setIconFromResource(const QString &resource)
{
    setWindowIcon(QIcon(resource));
}

void Form::showModal()
{
    if (isVisible()) {
        return;
    }
    setWindowModality(Qt::ApplicationModal);
    QEventLoop loop;
    const auto connection = connect(this, &Form::hidden, &loop, &QEventLoop::quit);
    ++m_modalDepth;
    show();
    raise();
    activateWindow();
    if (isVisible()) {
        loop.exec(QEventLoop::DialogExec);
    }
    --m_modalDepth;
    disconnect(connection);
    setWindowModality(Qt::NonModal);
}

QMargins Form::frameMargins() const
{
    const QRect frame = frameGeometry();
    const QRect client = geometry();
    if (frame != client) {
        return {client.left() - frame.left(), client.top() - frame.top(), frame.right() - client.right(),
                frame.bottom() - client.bottom()};
    }
    if (windowFlags().testFlag(Qt::FramelessWindowHint)) {
        return {};
    }
    // Not mapped yet (or no window manager): the classic frame of a captioned window.
    return {4, 27, 4, 4};
}

QSize Form::outerSize() const
{
    const QMargins m = frameMargins();
    return size().grownBy(m);
}

void Form::setOuterSize(int width, int height)
{
    const QMargins m = frameMargins();
    resize(std::max(1, width - m.left() - m.right()), std::max(1, height - m.top() - m.bottom()));
}

void Form::showEvent(QShowEvent *event)
{
    if (!event->spontaneous()) {
        if (!m_placed) {
            m_placed = true;
            if (QScreen *screen = this->screen() ? this->screen() : QGuiApplication::primaryScreen()) {
                const QRect area = screen->availableGeometry();
                const QSize outer = outerSize();
                const QMargins m = frameMargins();
                move(area.left() + (area.width() - outer.width()) / 2 + m.left(),
                     area.top() + (area.height() - outer.height()) / 2 + m.top());
            }
        }
        guarded([this] { FormShow(); });
    }
    QWidget::showEvent(event);
}

void Form::hideEvent(QHideEvent *event)
{
    QWidget::hideEvent(event);
    if (!event->spontaneous()) {
        emit hidden();
    }
}

void Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    m_anchors.apply(event->size());
    guarded([this] { FormResize(); });
}

void Form::closeEvent(QCloseEvent *event)
{
    event->accept();
    auto *app = Application::instance();
    if (app && app->mainForm() == this) {
        // The main window takes the program with it: every loop ends, nested ones too.
        QCoreApplication::exit(0);
    }
}
