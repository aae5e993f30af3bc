#pragma once

#include <QApplication>
#include <QHash>
#include <QIcon>

#include <functional>
#include <vector>

class Form;

// The application object: owns the windows, knows the main window, runs the
// message loop and is the default error box for every exception a handler lets go.
class Application final : public QApplication
{
    Q_OBJECT
  public:
    Application(int &argc, char **argv);
    ~Application() override;

    static Application *instance();

    // The caption of the error and message boxes.
    static QString title();

    // The first window created becomes the main window; closing it ends the loop.
    void registerForm(Form *form);
    Form *mainForm() const
    {
        return m_mainForm;
    }
    // The windows in the order they were made.
    const std::vector<Form *> &forms() const
    {
        return m_forms;
    }
    void unregisterForm(Form *form);

    // Shows the main window and runs the message loop until it closes.
    int run();

    // The default error box: the title as caption, the error icon, an OK button;
    // owned by the window in front, as every message box is.
    void showException(const QString &message);

    // The text the error box shows: a "." is added when the last character sorts above ".".
    static QString errorBoxText(const QString &message);

    bool notify(QObject *receiver, QEvent *event) override;

    // The icon of a picture resource, decoded at its first use and shared by every
    // window that names it; the icons go with the application object.
    QIcon resourceIcon(const QString &resource);

  private:
    QHash<QString, QIcon> m_icons;
    Form *m_mainForm = nullptr;
    std::vector<Form *> m_forms;
};

// Runs a handler so that no exception leaves it into Qt: whatever it throws is
// shown in the application's error box and the loop goes on.
void guarded(const std::function<void()> &handler);
