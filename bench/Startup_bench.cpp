// How long the learner waits for the program: from the exec of the program to the
// first paint of its main window, beside two floors of the main window's size:
// - the bare floor, a Qt program that shows one empty window; it draws no text, so
//   it never starts the font system;
// - the text floor, the same window showing one word-wrapped label of 450 Chinese
//   characters in the installed CJK font (WenQuanYi Micro Hei), which is the least
//   a window of Chinese text costs.
// All three run as child processes, in turns within every iteration, so that
// whatever else the machine does weighs on them alike.
//
// The platform is the one QT_QPA_PLATFORM names (offscreen when it names none),
// so the same benchmark runs under Xvfb: QT_QPA_PLATFORM=xcb xvfb-run -a Startup_bench.

#include "SampleBank.h"

#include "support/Summary.h"

#include <QDir>
#include <QGuiApplication>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>

#include <array>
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

// The program, then its two floors.
constexpr std::array<const char *, 3> kProbes{TESSOVAR_PROGRAM_PROBE, TESSOVAR_BARE_PROBE, TESSOVAR_TEXT_PROBE};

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
        // Once each untimed, so that all find the libraries and fonts in the page cache.
        for (const char *probe : kProbes) {
            timeToFirstPaint(probe);
        }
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
                                  {"the program (main window 939x668)", "bare floor (empty window, same size)",
                                   "text floor (+ one label, 450 CJK chars)"},
                                  {{0, 1}, {0, 2}, {2, 1}});
        std::array<double, kProbes.size()> sums{};
        std::size_t i = 0;
        for (auto _ : state) {
            std::array<double, kProbes.size()> ns{};
            for (std::size_t k = 0; k < kProbes.size(); ++k) {
                const std::size_t p = (i + k) % kProbes.size();
                ns[p] = timeToFirstPaint(kProbes[p]);
            }
            for (std::size_t p = 0; p < kProbes.size(); ++p) {
                line.columns[p].ns.push_back(ns[p]);
                sums[p] += ns[p];
            }
            state.SetIterationTime(ns[0] * 1e-9);
            ++i;
        }
        if (i > 0 && sums[1] > 0 && sums[2] > 0) {
            state.counters["bare_ms"] = sums[1] / static_cast<double>(i) / 1e6;
            state.counters["text_ms"] = sums[2] / static_cast<double>(i) / 1e6;
            state.counters["x_bare"] = sums[0] / sums[1];
            state.counters["x_text"] = sums[0] / sums[2];
        }
        state.SetLabel(platform);
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_StartUp)->Unit(benchmark::kMillisecond)->Iterations(10)->Apply(Repeated);

} // namespace
