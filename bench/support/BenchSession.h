#pragma once

// What a benchmark of the program needs, made once: the real application on the
// offscreen platform, the sample bank in a temporary current directory, and (for
// the windows' benchmarks) the ten windows as start-up makes them. Everything goes
// at exit, windows first.

#include "SampleBank.h"
#include "Tessovar.h"
#include "platform/Application.h"
#include "platform/Form.h"

#include <QDir>
#include <QLocale>
#include <QOpenGLContext>
#include <QTemporaryDir>

#include <memory>
#include <stdexcept>
#include <vector>

class BenchSession
{
  public:
    const QByteArray &bankPath() const
    {
        return m_bankPath;
    }

  protected:
    enum class Windows { Made, None };

    explicit BenchSession(Windows windows = Windows::Made)
    {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QLocale::setDefault(QLocale::c());
        m_app = std::make_unique<Application>(m_argc, m_argv);
        // A window asks for the current GL context when it is destroyed. Qt makes the
        // context's per-thread store on first use and destroys it at exit in the reverse
        // order: made here, before this session, it is still there when the session's
        // windows go at exit, whichever benchmark ran.
        QOpenGLContext::currentContext();
        if (!m_dir.isValid() || !QDir::setCurrent(m_dir.path())) {
            throw std::runtime_error("cannot make the bench directory");
        }
        MakeSampleBank(m_dir.path());
        m_bankPath = QDir::current().filePath(QStringLiteral("zuf2013.db")).toUtf8();
        if (windows == Windows::Made) {
            m_forms = CreateForms();
        }
    }
    ~BenchSession()
    {
        m_forms.clear();
        m_app.reset();
        QDir::setCurrent(QDir::tempPath());
    }
    BenchSession(const BenchSession &) = delete;
    BenchSession &operator=(const BenchSession &) = delete;

  private:
    int m_argc = 1;
    char m_arg0[6] = "bench";
    char *m_argv[2] = {m_arg0, nullptr};
    std::unique_ptr<Application> m_app;
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<Form>> m_forms;
    QByteArray m_bankPath;
};
