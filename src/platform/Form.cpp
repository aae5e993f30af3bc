#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/Look.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QResizeEvent>
#include <QScreen>
#include <QWindow>

#include <algorithm>
#include <vector>

namespace
{

// The windows whose modal loops run, innermost last.
std::vector<Form *> &modalForms()
{
    static std::vector<Form *> forms;
    return forms;
}

// The classic frame of a captioned window, for a window that has none on screen yet.
const QMargins kTypicalFrame(4, 27, 4, 4);

// No side of a real frame is negative, and none is wider than a caption bar can be;
// anything else is a figure taken while the window system was still moving things.
bool isPlausibleFrame(const QMargins &m)
{
    constexpr int widest = 128;
    const int sides[] = {m.left(), m.top(), m.right(), m.bottom()};
    return std::all_of(std::begin(sides), std::end(sides), [](int side) { return side >= 0 && side <= widest; });
}

// The windows on screen, not shown modally, that belong to the given window.
std::vector<Form *> openWindowsOwnedBy(const QWindow *owner)
{
    std::vector<Form *> owned;
    const auto *app = Application::instance();
    if (!app || !owner) {
        return owned;
    }
    for (Form *form : app->forms()) {
        const QWindow *window = form->windowHandle();
        if (form->isVisible() && !form->isShownModally() && window && window->transientParent() == owner) {
            owned.push_back(form);
        }
    }
    return owned;
}

bool isMainForm(const Form *form)
{
    const auto *app = Application::instance();
    return app && app->mainForm() == form;
}

} // namespace

Form::Form(QWidget *parent) : QWidget(parent, Qt::Window)
{
    setAttribute(Qt::WA_DeleteOnClose, false);
    if (auto *app = Application::instance()) {
        app->registerForm(this);
    }
}

Form::~Form()
{
    auto &modal = modalForms();
    modal.erase(std::remove(modal.begin(), modal.end(), this), modal.end());
    if (auto *app = Application::instance()) {
        app->unregisterForm(this);
    }
}

void Form::setBorder(Border border, int borderIcons)
{
    // A window other than the main one is a dialog of the window that shows it:
    // that is what makes window managers keep it with its owner.
    Qt::WindowFlags flags =
        (isMainForm(this) ? Qt::Window : Qt::Dialog) | Qt::CustomizeWindowHint | Qt::WindowTitleHint;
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
    if (property("fixedBorder").toBool()) {
        if (minimumSize() == maximumSize()) {
            setFixedSize(width, height);
            return;
        }
        // A fixed frame that maximises: the window manager may not drag it
        // smaller than its design.
        setMinimumSize(width, height);
    }
    resize(width, height);
}

void Form::setProgramIcon()
{
    setIconFromResource(QStringLiteral(":/tessovar/icon.png"));
}

void Form::setIconFromResource(const QString &resource)
{
    setWindowIcon(resourceIcon(resource));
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
        modalForms().push_back(this);
        loop.exec(QEventLoop::DialogExec);
        auto &modal = modalForms();
        modal.erase(std::remove(modal.begin(), modal.end(), this), modal.end());
    }
    --m_modalDepth;
    disconnect(connection);
    setWindowModality(Qt::NonModal);
}

Form *Form::currentOwner()
{
    const auto &modal = modalForms();
    for (auto it = modal.rbegin(); it != modal.rend(); ++it) {
        if ((*it)->isVisible()) {
            return *it;
        }
    }
    const auto *app = Application::instance();
    return app ? app->mainForm() : nullptr;
}

void Form::setVisible(bool visible)
{
    if (visible && !isMainForm(this)) {
        takeOwner();
    }
    QWidget::setVisible(visible);
    if (visible) {
        watchWindow();
    }
}

void Form::takeOwner()
{
    Form *owner = currentOwner();
    QWindow *ownerWindow = owner && owner != this && owner->isVisible() ? owner->windowHandle() : nullptr;
    if (!windowHandle()) {
        create();
    }
    QWindow *window = windowHandle();
    if (!window || window->transientParent() == ownerWindow) {
        return;
    }
    if (isVisible()) {
        // The window system reads the owner when the window is mapped: a window
        // already on screen is taken off and put back, in its place, for its new owner.
        // It is the same showing: no show or hide handler runs.
        m_reshowing = true;
        QWidget::setVisible(false);
        if (!windowHandle()) {
            create();
        }
        windowHandle()->setTransientParent(ownerWindow);
        QWidget::setVisible(true);
        m_reshowing = false;
        return;
    }
    window->setTransientParent(ownerWindow);
}

void Form::watchWindow()
{
    QWindow *window = windowHandle();
    if (window && window != m_watched) {
        window->installEventFilter(this);
        m_watched = window;
    }
}

bool Form::eventFilter(QObject *watched, QEvent *event)
{
    // Mapped and framed: from here on the window system reports the real frame.
    if (watched == m_watched && event->type() == QEvent::Expose) {
        followFrame();
    }
    return QWidget::eventFilter(watched, event);
}

std::optional<QMargins> Form::reportedFrame() const
{
    const QWindow *window = windowHandle();
    if (!window) {
        return std::nullopt;
    }
    // No frame at all is believed only of a window on screen: before the window
    // manager has framed a window, the window system reports none.
    const QMargins m = window->frameMargins();
    if (!isPlausibleFrame(m) || (m.isNull() && !window->isExposed())) {
        return std::nullopt;
    }
    return m;
}

QMargins Form::frameMargins() const
{
    if (windowFlags().testFlag(Qt::FramelessWindowHint)) {
        return {};
    }
    if (const auto reported = reportedFrame()) {
        m_knownFrame = *reported;
        return *reported;
    }
    // Not on screen (yet): the frame it had when it was last, else a typical one.
    return m_knownFrame.value_or(kTypicalFrame);
}

QSize Form::outerSize() const
{
    const QMargins m = frameMargins();
    return size().grownBy(m);
}

void Form::setOuterSize(int width, int height)
{
    const bool known = reportedFrame().has_value();
    const QMargins m = frameMargins();
    const QSize client(std::max(1, width - m.left() - m.right()), std::max(1, height - m.top() - m.bottom()));
    if (known) {
        m_pendingOuter.reset();
    } else {
        m_pendingOuter = QSize(width, height);
        m_pendingFrame = m;
        m_pendingClient = client;
    }
    resize(client);
}

void Form::followFrame()
{
    const auto reported = reportedFrame();
    if (!reported) {
        return;
    }
    m_knownFrame = *reported;
    if (m_pendingOuter) {
        const QSize outer = *m_pendingOuter;
        m_pendingOuter.reset();
        if (*reported != m_pendingFrame) {
            setOuterSize(outer.width(), outer.height());
        }
    }
    // The resize handler measured against another frame: it runs again, as it
    // would have had the window system known the frame from the start.
    if (m_resizeFrame && *m_resizeFrame != *reported) {
        m_resizeFrame = *reported;
        guarded([this] { FormResize(); });
    }
}

void Form::showEvent(QShowEvent *event)
{
    if (!event->spontaneous() && !m_reshowing) {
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
    if (event->spontaneous() || m_reshowing) {
        return;
    }
    // A window left open by this one (the picture viewer) passes to the window
    // in front now, which would otherwise keep it blocked under a modal window.
    for (Form *form : openWindowsOwnedBy(windowHandle())) {
        form->takeOwner();
    }
    // While a modal window is up, window managers stack its whole owner chain
    // above the windows the chain owns (the picture viewer). Once it is gone, the
    // window in front brings the windows it owns back above itself, where they were.
    if (isShownModally()) {
        const Form *front = currentOwner();
        for (Form *form : openWindowsOwnedBy(front ? front->windowHandle() : nullptr)) {
            form->raise();
        }
    }
    emit hidden();
}

void Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
    if (m_pendingOuter && size() != m_pendingClient) {
        // Sized anew by someone else before the frame was known: that size stands.
        m_pendingOuter.reset();
    }
    // The size the widget has now: a resize event can come late, after a newer size.
    m_anchors.apply(size());
    m_resizeFrame = frameMargins();
    guarded([this] { FormResize(); });
    followFrame();
}

void Form::moveEvent(QMoveEvent *event)
{
    QWidget::moveEvent(event);
    followFrame();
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
