#include "platform/Form.h"

#include "platform/Application.h"
#include "platform/Look.h"
#include "platform/WindowSystem.h"

#include <QCloseEvent>
#include <QEventLoop>
#include <QGuiApplication>
#include <QMessageBox>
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
    // Sized anew by the program before the frame was known: that size stands. A
    // resize event is no sign of it: under load the window system's events about
    // earlier sizes come late.
    m_pendingOuter.reset();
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
    return ownerBelow(nullptr);
}

Form *Form::ownerBelow(const Form *form)
{
    const auto &modal = modalForms();
    bool below = !form || std::find(modal.begin(), modal.end(), form) == modal.end();
    for (auto it = modal.rbegin(); it != modal.rend(); ++it) {
        if (*it == form) {
            below = true;
        } else if (below && (*it)->isVisible()) {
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
        // The program has one task bar entry, the main window's. The wish is made
        // before every showing: the window manager forgets it when a window leaves.
        if (!isVisible()) {
            WindowSystem::skipTaskbar(windowHandle());
        }
    }
    QWidget::setVisible(visible);
    if (visible) {
        watchWindow();
    }
}

QWindow *Form::frontWindow(QWindow *owner)
{
    const std::vector<Form *> owned = openWindowsOwnedBy(owner);
    return owned.empty() ? owner : owned.front()->windowHandle();
}

void Form::takeOwner()
{
    Form *owner = ownerBelow(this);
    QWindow *ownerWindow = owner && owner != this && owner->isVisible() ? owner->windowHandle() : nullptr;
    // A modal window opened while its owner has a window of its own open in front
    // (the picture viewer) belongs to that window, so window managers stack it
    // above the viewer, and the viewer above the rest of the chain.
    if (m_modalDepth > 0) {
        ownerWindow = frontWindow(ownerWindow);
    }
    if (!windowHandle()) {
        create();
    }
    QWindow *window = windowHandle();
    if (!window || window->transientParent() == ownerWindow) {
        return;
    }
    window->setTransientParent(ownerWindow);
    if (!isVisible()) {
        return; // the window system reads the owner when the window is mapped
    }
    if (WindowSystem::available()) {
        // A window on screen changes owner where it is, without leaving the
        // screen: it keeps its place and is not activated.
        WindowSystem::setOwner(window, ownerWindow);
        return;
    }
    // Elsewhere the owner is read at mapping: the window is taken off and put
    // back, in its place, without taking the focus. It is the same showing: no
    // show or hide handler runs.
    m_reshowing = true;
    const bool activates = !testAttribute(Qt::WA_ShowWithoutActivating);
    setAttribute(Qt::WA_ShowWithoutActivating);
    QWidget::setVisible(false);
    if (!windowHandle()) {
        create();
    }
    windowHandle()->setTransientParent(ownerWindow);
    QWidget::setVisible(true);
    setAttribute(Qt::WA_ShowWithoutActivating, !activates);
    m_reshowing = false;
}

void Form::keepOwnedWindowsInFront()
{
    const auto *app = Application::instance();
    if (!app) {
        return;
    }
    const std::vector<WId> stack = WindowSystem::stacking();
    const auto place = [&stack](const QWindow *window) {
        if (!window->handle()) {
            return -1;
        }
        const auto it = std::find(stack.begin(), stack.end(), window->winId());
        return it == stack.end() ? -1 : static_cast<int>(it - stack.begin());
    };
    for (Form *form : app->forms()) {
        QWindow *window = form->windowHandle();
        if (!form->isVisible() || form->isShownModally() || !window || !window->transientParent() ||
            WindowSystem::isMinimised(window)) {
            continue;
        }
        const int at = place(window);
        if (at < 0) {
            continue;
        }
        // A window left open over its owner (the picture viewer) stays above the
        // owner and the owner's owners, whatever the window manager raised: a
        // click in the exam raises the whole modal chain above the windows it owns.
        for (const QWindow *owner = window->transientParent(); owner; owner = owner->transientParent()) {
            if (place(owner) > at) {
                form->raise();
                break;
            }
        }
    }
}

void Form::windowFramed(WId id)
{
    const auto *app = Application::instance();
    if (!app) {
        return;
    }
    for (Form *form : app->forms()) {
        if (form->internalWinId() == id) {
            form->followFrame();
        }
    }
}

void Form::restoreOwners(QWindow *window)
{
    std::vector<QWindow *> chain;
    for (; window; window = window->transientParent()) {
        chain.push_back(window);
    }
    // From the main window down, as a task bar would bring the program back.
    for (auto it = chain.rbegin(); it != chain.rend(); ++it) {
        if (WindowSystem::isMinimised(*it)) {
            WindowSystem::restore(*it);
        }
    }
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
    if (WindowSystem::available()) {
        // The window manager's own word, once it manages the window. The toolkit's
        // figure may be worked out from a size it has not heard of yet.
        const auto extents = WindowSystem::frameExtents(window);
        return extents && isPlausibleFrame(*extents) ? extents : std::nullopt;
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
    passOwnedWindows();
    // While a modal window is up, window managers stack its whole owner chain
    // above the windows the chain owns (the picture viewer). Once it is gone, the
    // window in front brings the windows it owns back above itself, where they were.
    if (isShownModally()) {
        Form *front = currentOwner();
        // The window beneath is active again, as the owner of a closed dialog is.
        // Window managers give the focus back themselves, but not always: when a
        // box and then its owner leave at once (the score message, then the exam),
        // the focus can go to the owner on its way out and end on no window at all.
        const QWindow *focus = QGuiApplication::focusWindow();
        if (front && front->isVisible() && (!focus || focus == windowHandle() || !focus->isVisible())) {
            front->activateWindow();
        }
        for (Form *form : openWindowsOwnedBy(front ? front->windowHandle() : nullptr)) {
            form->raise();
        }
    }
    emit hidden();
}

void Form::passOwnedWindows()
{
    QWindow *window = windowHandle();
    if (!window) {
        return;
    }
    for (QWidget *top : QApplication::topLevelWidgets()) {
        QWindow *handle = top->windowHandle();
        if (top == this || !top->isVisible() || !handle ||
            (handle->transientParent() != window && top->parentWidget() != this)) {
            continue;
        }
        if (auto *form = qobject_cast<Form *>(top)) {
            // A window left open by this one (the picture viewer) passes to the
            // window in front now, which would otherwise keep it blocked under a
            // modal window.
            form->takeOwner();
        } else if (auto *box = qobject_cast<QMessageBox *>(top); box && box->parentWidget() == this) {
            // A box this window showed goes with it: what it said was about a
            // window that is no longer there.
            box->done(QMessageBox::Ok);
        } else {
            // A box shown over a window this one owned passes on with that window.
            const Form *front = currentOwner();
            QWindow *owner = frontWindow(front ? front->windowHandle() : nullptr);
            handle->setTransientParent(owner);
            WindowSystem::setOwner(handle, owner);
        }
    }
}

void Form::resizeEvent(QResizeEvent *event)
{
    QWidget::resizeEvent(event);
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
