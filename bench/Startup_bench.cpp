// How long the learner waits for the program: from the exec of the program to the
// first paint of its main window, beside a bare Qt program that shows one empty
// window of the main window's size. Both run as child processes, in turns within
// every iteration, so that whatever else the machine does weighs on both alike.
//
// The platform is the one QT_QPA_PLATFORM names (offscreen when it names none),
// so the same benchmark runs under Xvfb: QT_QPA_PLATFORM=xcb xvfb-run -a Startup_bench.

#include "SampleBank.h"

#include "support/Summary.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <cerrno>
#include <chrono>
#include <csignal>
#include <cstdlib>
#include <fcntl.h>
#include <spawn.h>
#include <stdexcept>
#include <string>
#include <sys/wait.h>
#include <unistd.h>

extern char **environ;

namespace
{

using Clock = std::chrono::steady_clock;

Summary summary;

// Starts the probe and returns the nanoseconds from its exec to its first paint;
// waits for it to end (untimed) before returning.
double timeToFirstPaint(const char *probe)
{
    int out[2];
    if (pipe2(out, O_CLOEXEC) != 0) {
        throw std::runtime_error("cannot make a pipe");
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, out[1], STDOUT_FILENO);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    char *argv[] = {const_cast<char *>(probe), nullptr};
    pid_t pid = 0;
    const auto start = Clock::now();
    const int spawned = posix_spawn(&pid, probe, &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(out[1]);
    if (spawned != 0) {
        close(out[0]);
        throw std::runtime_error(std::string("cannot start ") + probe);
    }
    std::string line;
    char c = 0;
    ssize_t n = 0;
    while ((n = read(out[0], &c, 1)) == 1 || (n < 0 && errno == EINTR)) {
        if (n == 1) {
            if (c == '\n') {
                break;
            }
            line += c;
        }
    }
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    close(out[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (line != "painted") {
        throw std::runtime_error(std::string(probe) + " ended before its first paint");
    }
    return ns;
}

// The sample bank in a temporary current directory, which the children inherit:
// the program reads the bank at its main window's first showing.
class Session
{
  public:
    static Session &get()
    {
        static Session instance;
        return instance;
    }

  private:
    Session()
    {
        if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) {
            qputenv("QT_QPA_PLATFORM", "offscreen");
        }
        // The bank's pictures need a GUI application; this one never shows anything.
        m_app = std::make_unique<QGuiApplication>(m_argc, m_argv);
        if (!m_dir.isValid() || !QDir::setCurrent(m_dir.path())) {
            throw std::runtime_error("cannot make the bench directory");
        }
        MakeSampleBank(m_dir.path());
        // Once each untimed, so that both find the libraries and fonts in the page cache.
        timeToFirstPaint(TESSOVAR_PROGRAM_PROBE);
        timeToFirstPaint(TESSOVAR_BARE_PROBE);
    }

    int m_argc = 3;
    char m_arg0[6] = "bench";
    char m_arg1[10] = "-platform";
    char m_arg2[10] = "offscreen";
    char *m_argv[4] = {m_arg0, m_arg1, m_arg2, nullptr};
    std::unique_ptr<QGuiApplication> m_app;
    QTemporaryDir m_dir;
};

void BM_StartUp(benchmark::State &state)
{
    try {
        Session::get();
        const std::string platform = qgetenv("QT_QPA_PLATFORM").toStdString();
        auto &line = summary.line("startup", "Exec to first paint, " + platform + " platform",
                                  {"the program (main window 939x668)", "a bare window of the same size"}, {{0, 1}});
        double programNs = 0;
        double bareNs = 0;
        std::size_t i = 0;
        for (auto _ : state) {
            double program = 0;
            double bare = 0;
            if (i % 2 == 0) {
                bare = timeToFirstPaint(TESSOVAR_BARE_PROBE);
                program = timeToFirstPaint(TESSOVAR_PROGRAM_PROBE);
            } else {
                program = timeToFirstPaint(TESSOVAR_PROGRAM_PROBE);
                bare = timeToFirstPaint(TESSOVAR_BARE_PROBE);
            }
            line.columns[0].ns.push_back(program);
            line.columns[1].ns.push_back(bare);
            programNs += program;
            bareNs += bare;
            state.SetIterationTime(program * 1e-9);
            ++i;
        }
        if (i > 0 && bareNs > 0) {
            state.counters["bare_ms"] = bareNs / static_cast<double>(i) / 1e6;
            state.counters["x_bare"] = programNs / bareNs;
        }
        state.SetLabel(platform);
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(10)->Apply(Repeated);

} // namespace
