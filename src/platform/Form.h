#pragma once

#include "platform/Anchors.h"

#include <QWidget>

// A top-level window as the layouts describe one: a client size, a frame with its
// border icons, centred on the screen's work area at its first showing, shown
// without blocking or modally, and only hidden when closed. Windows are made once
// at start-up and live until the program ends.
class Form : public QWidget
{
    Q_OBJECT
public:
    enum class Border { Sizeable, Single, Dialog };
    enum BorderIcon { SystemMenu = 1, Minimize = 2, Maximize = 4 };

    explicit Form(QWidget *parent = nullptr);
    ~Form() override;

    // The window's frame: its border style and the icons of its title bar.
    void setBorder(Border border, int borderIcons);
    void setClientSize(int width, int height);
    void setProgramIcon();
    void setIconFromResource(const QString &resource);

    // Shows the window and runs a nested message loop until it is hidden again;
    // timers of every window go on ticking meanwhile.
    void showModal();
    bool isShownModally() const { return m_modalDepth > 0; }

    // The window's outer size: client area, frame and caption bar.
    QSize outerSize() const;
    // Keeps a control at its distances from the given edges when the window changes size.
    void setAnchors(QWidget *control, int sides) { m_anchors.add(control, sides, size()); }
    // Sets the outer size; where the frame is not known yet, a typical one is assumed.
    void setOuterSize(int width, int height);

signals:
    void hidden();

protected:
    // The window's show and resize handlers; they run inside the application's
    // error box guard, so an exception ends the handler and is shown.
    virtual void FormShow() {}
    virtual void FormResize() {}

    void showEvent(QShowEvent *event) override;
    void hideEvent(QHideEvent *event) override;
    void resizeEvent(QResizeEvent *event) override;
    void closeEvent(QCloseEvent *event) override;

private:
    QMargins frameMargins() const;

    Anchors m_anchors;
    bool m_placed = false;
    int m_modalDepth = 0;
};
