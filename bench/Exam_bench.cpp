// What starting a mock exam costs beside its floor. A start clears the recorded
// answers, draws 100 ids at random, fills the sheet and shows question 1; the floor
// is the same work in raw sqlite3 calls: the one UPDATE, the draw query stepped to
// its end, and question 1's row read whole (its picture decoded when it has one).
//
// Two figures for the program: the showing of the window alone, and the showing
// with the repaint it causes, which is what the learner waits for. Two lines: a
// start right after another, with no answers to clear, and a start after 50
// questions of the running exam have been answered through the window, as a
// learner who breaks off halfway leaves the bank; the floor then clears the same
// 50 answers (written back for it, untimed). Answering, hiding the window and
// writing the answers back are not timed. The program's start and its floor run in
// the same iterations, taking turns at going first, so that the ratio holds under
// load. The summary at the end gives the medians over every iteration of every
// repetition.

#include "SampleBank.h"
#include "Tessovar.h"
#include "exam/QZMNFrm2.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/StringGrid.h"
#include "practice/SheetCell.h"

#include <QBuffer>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QPushButton>
#include <QTemporaryDir>

#include "support/BenchSession.h"
#include "support/RawSqlite.h"
#include "support/Summary.h"
#include "support/WrongAnswer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <memory>
#include <stdexcept>
#include <utility>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

Summary summary;

// The floor of one exam start.
void rawStart(const QByteArray &path)
{
    {
        RawDb db(path);
        check(db.get(), sqlite3_exec(db.get(), "update tb_test  set userAnswer='' where userAnswer<>''", nullptr,
                                     nullptr, nullptr));
    }
    qint64 first = -1;
    {
        RawDb db(path);
        RawStatement st(db.get(), "select id from tb_test order by random() limit 100 ");
        int rows = 0;
        while (sqlite3_step(st.get()) == SQLITE_ROW) {
            const qint64 id = sqlite3_column_int64(st.get(), 0);
            if (rows++ == 0) {
                first = id;
            }
            benchmark::DoNotOptimize(id);
        }
        if (rows != 100) {
            throw std::runtime_error("the draw is not 100 questions");
        }
    }
    RawDb db(path);
    RawStatement st(db.get(), "select * from tb_test where id= " + QByteArray::number(first));
    if (sqlite3_step(st.get()) != SQLITE_ROW) {
        throw std::runtime_error("question 1 is missing");
    }
    bool picture = false;
    QByteArray pic;
    for (int c = 0; c < sqlite3_column_count(st.get()); ++c) {
        const char *name = sqlite3_column_name(st.get(), c);
        if (qstrcmp(name, "testCategory") == 0) {
            picture = sqlite3_column_int(st.get(), c) != 1;
        } else if (qstrcmp(name, "pic") == 0) {
            pic = QByteArray::fromRawData(static_cast<const char *>(sqlite3_column_blob(st.get(), c)),
                                          sqlite3_column_bytes(st.get(), c));
        } else {
            benchmark::DoNotOptimize(sqlite3_column_text(st.get(), c));
        }
    }
    if (picture && !pic.isEmpty()) {
        QBuffer buffer(&pic);
        buffer.open(QIODevice::ReadOnly);
        const QImage image = QImageReader(&buffer, "jpeg").read();
        benchmark::DoNotOptimize(image.constBits());
    }
}

// The application on the offscreen platform, the sample bank in a fresh current
// directory and the ten windows, made once.
class Session : public BenchSession
{
  public:
    static Session &get()
    {
        static Session instance;
        return instance;
    }

  private:
    Session() = default;
};

template <typename Call> double elapsedNs(Call &&call)
{
    const auto start = Clock::now();
    call();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// Counts the paints of the exam window itself.
class PaintCounter final : public QObject
{
  public:
    explicit PaintCounter(QWidget *window) : QObject(window), m_window(window)
    {
        window->installEventFilter(this);
    }
    int paints = 0;

  protected:
    bool eventFilter(QObject *watched, QEvent *event) override
    {
        if (watched == m_window && event->type() == QEvent::Paint) {
            ++paints;
        }
        return false;
    }

  private:
    QWidget *m_window;
};

// Handles what the start left until the window has been painted.
void settleUntilPainted(const PaintCounter &counter)
{
    for (int pass = 0; pass < 100 && counter.paints == 0; ++pass) {
        QCoreApplication::processEvents();
    }
    if (counter.paints == 0) {
        throw std::runtime_error("the exam window was not painted");
    }
    QCoreApplication::processEvents();
}

// Answers the first n questions of the running exam through the window, as the
// learner does: one of the answer buttons' codes, wrong for every fifth, then "下一题".
void answerQuestions(TFrmQZMN2 &x, int n)
{
    for (int k = 0; k < n; ++k) {
        const QString right = x.lblAnswer->caption();
        x.AnswerTest(k % 5 == 4 ? wrongAnswerTo(right) : right);
        x.btnNext->click();
    }
    QCoreApplication::processEvents();
}

// The recorded answers, read and written back raw, so that the floor clears as
// many as the program.
using Answers = std::vector<std::pair<qint64, QByteArray>>;

Answers recordedAnswers(const QByteArray &path)
{
    RawDb db(path);
    RawStatement st(db.get(), "select id, userAnswer from tb_test where userAnswer<>''");
    Answers answers;
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        answers.emplace_back(sqlite3_column_int64(st.get(), 0),
                             QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 1)),
                                        sqlite3_column_bytes(st.get(), 1)));
    }
    return answers;
}

void writeBack(const QByteArray &path, const Answers &answers)
{
    if (answers.empty()) {
        return;
    }
    RawDb db(path);
    check(db.get(), sqlite3_exec(db.get(), "begin", nullptr, nullptr, nullptr));
    RawStatement st(db.get(), "update tb_test set userAnswer=? where id=?");
    for (const auto &[id, code] : answers) {
        check(db.get(), sqlite3_bind_text(st.get(), 1, code.constData(), static_cast<int>(code.size()), SQLITE_STATIC));
        check(db.get(), sqlite3_bind_int64(st.get(), 2, id));
        check(db.get(), sqlite3_step(st.get()), SQLITE_DONE);
        sqlite3_reset(st.get());
    }
    check(db.get(), sqlite3_exec(db.get(), "commit", nullptr, nullptr, nullptr));
}

void BM_ExamStart(benchmark::State &state)
{
    try {
        const Session &s = Session::get();
        TFrmQZMN2 &x = *FrmQZMN2;
        const int answered = static_cast<int>(state.range(0));
        const std::string key = answered == 0 ? "exam start" : "exam start after answers";
        const std::string title = answered == 0 ? "Starting an exam right after another (no answers to clear)"
                                                : "Starting an exam after " + std::to_string(answered) +
                                                      " questions of the last one were answered";
        auto &line = summary.line(key, title,
                                  {"show", "show + repaint", "raw floor: clear, draw, question 1", "#answers cleared"},
                                  {{0, 2}, {1, 2}});
        PaintCounter counter(&x);
        // An exam running, as the learner leaves it before the next start.
        x.show();
        settleUntilPainted(counter);
        std::array<double, 3> sums{};
        std::size_t i = 0;
        for (auto _ : state) {
            answerQuestions(x, answered);
            const Answers answers = recordedAnswers(s.bankPath());
            if (answers.size() != static_cast<std::size_t>(answered)) {
                throw std::runtime_error("the exam did not record its answers");
            }
            x.hide();
            QCoreApplication::processEvents();
            const bool floorFirst = i % 2 == 0;
            double floor = 0;
            if (floorFirst) {
                floor = elapsedNs([&] { rawStart(s.bankPath()); });
                writeBack(s.bankPath(), answers);
            }
            counter.paints = 0;
            const auto start = Clock::now();
            x.show();
            const double showNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
            settleUntilPainted(counter);
            const double endToEndNs = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
            // It started an exam: question 1 of a full sheet is on display, and no answer is left.
            if (!x.lblQuestion->caption().startsWith(QStringLiteral("1. ")) ||
                ReadCell(x.sg->Cells(19, 4)).number != QStringLiteral("100") ||
                !recordedAnswers(s.bankPath()).empty()) {
                throw std::runtime_error("the exam did not start");
            }
            if (!floorFirst) {
                writeBack(s.bankPath(), answers);
                floor = elapsedNs([&] { rawStart(s.bankPath()); });
            }
            const std::array<double, 4> values{showNs, endToEndNs, floor, static_cast<double>(answers.size())};
            for (std::size_t c = 0; c < values.size(); ++c) {
                line.columns[c].ns.push_back(values[c]);
            }
            for (std::size_t c = 0; c < sums.size(); ++c) {
                sums[c] += values[c];
            }
            state.SetIterationTime(endToEndNs * 1e-9);
            ++i;
        }
        x.hide();
        QCoreApplication::processEvents();
        if (i > 0 && sums[2] > 0) {
            const double n = static_cast<double>(i);
            state.counters["show_us"] = sums[0] / n / 1e3;
            state.counters["floor_us"] = sums[2] / n / 1e3;
            state.counters["x_floor"] = sums[1] / sums[2];
        }
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
    }
}
// After 50 answers the program waits on the syncs of 50 writes before each start:
// a fixed number of iterations keeps the benchmark's run short.
BENCHMARK(BM_ExamStart)->ArgName("answered")->Arg(0)->Apply(Repeated);
BENCHMARK(BM_ExamStart)->ArgName("answered")->Arg(50)->Iterations(12)->Apply(Repeated);

} // namespace
