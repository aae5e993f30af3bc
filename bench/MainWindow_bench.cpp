// What the main window's hot paths cost, each beside its floor: the raw sqlite3
// calls (and, for a picture question, the one JPEG decode) that the same learner
// action cannot do without. The windows are the program's own, made as start-up
// makes them, over the sample bank in a temporary current directory.
//
// The program's call and its floor run in the same iterations, taking turns at
// going first, so that whatever else the machine is doing weighs on both alike and
// the ratio holds still. Only the calls are timed; the events the program's call
// leaves behind (repaints, the clock's ticks) are handled between them, untimed,
// so that every call finds the window as a learner would leave it.

#include "SampleBank.h"
#include "Tessovar.h"
#include "platform/Application.h"
#include "platform/Form.h"
#include "platform/Label.h"
#include "platform/StringGrid.h"
#include "practice/MainFrm.h"
#include "practice/SheetCell.h"

#include <QBuffer>
#include <QCheckBox>
#include <QDir>
#include <QImage>
#include <QImageReader>
#include <QLocale>
#include <QTemporaryDir>

#include "support/BenchSession.h"
#include "support/RawSqlite.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <cstdio>
#include <map>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

const int kColumns = 20;

// Mean nanoseconds per call of each benchmark's last run, by name, with its floor
// where it has one; the summary at the end is made from them. Declared before the
// session, so it is still here when the session's windows go.
struct Timing {
    double program = 0;
    double floor = 0;
};
struct Timings {
    std::map<std::string, Timing> byName;
    ~Timings();
} timings;

QByteArray selectSQL(int id)
{
    return "select * from tb_test where id= " + QByteArray::number(id);
}

// The floor of showing one question: open, prepare, step reading every column,
// finalize, close, and for a picture question the JPEG decode of its pic.
void rawShow(const QByteArray &path, const QByteArray &sql)
{
    RawDb db(path);
    RawStatement st(db.get(), sql);
    bool picture = false;
    QByteArray pic;
    int rows = 0;
    while (sqlite3_step(st.get()) == SQLITE_ROW) {
        ++rows;
        const int columns = sqlite3_column_count(st.get());
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(st.get(), c)) {
            case SQLITE_INTEGER: {
                const auto value = sqlite3_column_int64(st.get(), c);
                if (qstrcmp(sqlite3_column_name(st.get(), c), "testCategory") == 0) {
                    picture = value != 1;
                }
                benchmark::DoNotOptimize(value);
                break;
            }
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(st.get(), c));
                break;
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_column_text(st.get(), c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(st.get(), c));
                break;
            case SQLITE_BLOB: {
                const char *bytes = static_cast<const char *>(sqlite3_column_blob(st.get(), c));
                const int size = sqlite3_column_bytes(st.get(), c);
                if (qstrcmp(sqlite3_column_name(st.get(), c), "pic") == 0) {
                    // Borrowed, not copied: the bytes live until the next step.
                    pic = QByteArray::fromRawData(bytes, size);
                }
                benchmark::DoNotOptimize(bytes);
                break;
            }
            default:
                break;
            }
        }
        if (picture && !pic.isEmpty()) {
            QBuffer buffer(&pic);
            buffer.open(QIODevice::ReadOnly);
            QImageReader reader(&buffer, "jpeg");
            const QImage image = reader.read();
            if (image.isNull()) {
                throw std::runtime_error("the question's picture does not decode");
            }
            benchmark::DoNotOptimize(image.constBits());
        }
    }
    if (rows != 1) {
        throw std::runtime_error("the question row is missing");
    }
}

// The floor of storing one answer: the one UPDATE on a fresh connection.
void rawUpdate(const QByteArray &path, const char *sql)
{
    RawDb db(path);
    check(db.get(), sqlite3_exec(db.get(), sql, nullptr, nullptr, nullptr));
}

int firstIdWhere(const QByteArray &path, const QByteArray &where, int offset)
{
    RawDb db(path);
    RawStatement st(db.get(), "select id from tb_test where " + where + " order by id limit 1 offset " +
                                  QByteArray::number(offset));
    check(db.get(), sqlite3_step(st.get()), SQLITE_ROW);
    return sqlite3_column_int(st.get(), 0);
}

QByteArray rawScalar(const QByteArray &path, const QByteArray &sql)
{
    RawDb db(path);
    RawStatement st(db.get(), sql);
    check(db.get(), sqlite3_step(st.get()), SQLITE_ROW);
    return QByteArray(reinterpret_cast<const char *>(sqlite3_column_text(st.get(), 0)),
                      sqlite3_column_bytes(st.get(), 0));
}

// The program as a learner meets it: the application on the offscreen platform,
// the sample bank in a fresh current directory, the ten windows, the main window
// shown (its first showing numbers the sheet of 902 and shows question 1).
class Session : public BenchSession
{
  public:
    static Session &get()
    {
        static Session instance;
        return instance;
    }

    TFrmMain &w() const
    {
        return *FrmMain;
    }
    // The first two questions of a picture category (1: text only, 2: with a picture).
    const std::array<int, 2> &ids(int category) const
    {
        return category == 1 ? m_textIds : m_pictureIds;
    }

    // Lets the window handle what the last call posted: repaints, the clock's ticks.
    static void settle()
    {
        QCoreApplication::processEvents();
    }

  private:
    Session()
    {
        for (int i = 0; i < 2; ++i) {
            m_textIds[i] = firstIdWhere(bankPath(), "testCategory=1", i);
            m_pictureIds[i] = firstIdWhere(bankPath(), "testCategory=2", i);
        }
        FrmMain->show();
        settle();
        // One answer is store, judge, mark: nothing moves on, nothing else is written.
        for (QCheckBox *box : {FrmMain->cbAutoSetWrong, FrmMain->cbRightAutoNext, FrmMain->cbWrongAutoNext}) {
            box->setChecked(false);
        }
    }

    std::array<int, 2> m_textIds{};
    std::array<int, 2> m_pictureIds{};
};

template <typename Call> double elapsedNs(Call &&call)
{
    const auto start = Clock::now();
    call();
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// Runs program(i) and floor(i) once in every iteration i, in turn one first and then
// the other; the iteration's time is the program's. Keeps both means and shows the
// floor and the ratio beside the time.
template <typename Program, typename Floor>
void runBeside(benchmark::State &state, const std::string &name, Program &&program, Floor &&floor)
{
    double programNs = 0;
    double floorNs = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const bool floorFirst = i % 2 == 0;
        if (floorFirst) {
            floorNs += elapsedNs([&] { floor(i); });
        }
        const double ns = elapsedNs([&] { program(i); });
        programNs += ns;
        Session::settle();
        if (!floorFirst) {
            floorNs += elapsedNs([&] { floor(i); });
        }
        state.SetIterationTime(ns * 1e-9);
        ++i;
    }
    if (i == 0) {
        return;
    }
    const Timing t{programNs / static_cast<double>(i), floorNs / static_cast<double>(i)};
    timings.byName[name] = t;
    state.counters["floor_us"] = t.floor / 1e3;
    state.counters["x_floor"] = t.floor > 0 ? t.program / t.floor : 0;
}

// The same for a call with no floor.
template <typename Program> void runAlone(benchmark::State &state, const std::string &name, Program &&program)
{
    double programNs = 0;
    std::size_t i = 0;
    for (auto _ : state) {
        const double ns = elapsedNs([&] { program(i); });
        programNs += ns;
        Session::settle();
        state.SetIterationTime(ns * 1e-9);
        ++i;
    }
    if (i > 0) {
        timings.byName[name] = Timing{programNs / static_cast<double>(i), 0};
    }
}

// Runs a benchmark body; a failure ends the benchmark with its message instead of the program.
template <typename Body> void guardedRun(benchmark::State &state, Body &&body)
{
    try {
        body();
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
    }
}

std::string categoryName(int category)
{
    return category == 1 ? "text-only" : "picture";
}

// 1. Showing a question, alternating between two of the same kind as moving on does.

void BM_ShowTest(benchmark::State &state)
{
    guardedRun(state, [&] {
        const Session &s = Session::get();
        TFrmMain &w = s.w();
        const int category = static_cast<int>(state.range(0));
        const auto ids = s.ids(category);
        const std::array<QString, 2> id{QString::number(ids[0]), QString::number(ids[1])};
        const std::array<QByteArray, 2> sql{selectSQL(ids[0]), selectSQL(ids[1])};
        std::size_t last = 0;
        runBeside(
            state, "ShowTest " + categoryName(category),
            [&](std::size_t i) {
                last = i % 2;
                w.ShowTest(id[last], id[last]);
            },
            [&](std::size_t i) { rawShow(s.bankPath(), sql[i % 2]); });
        // It showed what it was asked to.
        if (!w.lblQuestion->caption().startsWith(id[last] + QStringLiteral(".("))) {
            throw std::runtime_error("ShowTest did not show the question");
        }
    });
}
BENCHMARK(BM_ShowTest)->ArgName("testCategory")->Arg(1)->Arg(2)->UseManualTime();

// 2. Locating a question across rows: each call moves the column (one selection,
// one question shown) and then the row (the target, the second question shown).

struct Locate {
    QString target;
    std::array<QByteArray, 2> shown; // the intermediate cell's question, then the target's
};

// From 45 to 860 and back; in sequential practice a cell's number is its question's id.
std::array<Locate, 2> locateCycle()
{
    const int a = 45;
    const int b = 860;
    const auto via = [](int from, int to) { return (from - 1) / kColumns * kColumns + (to - 1) % kColumns + 1; };
    return {{{QString::number(b), {selectSQL(via(a, b)), selectSQL(b)}},
             {QString::number(a), {selectSQL(via(b, a)), selectSQL(a)}}}};
}

void BM_LocateTest(benchmark::State &state)
{
    guardedRun(state, [&] {
        const Session &s = Session::get();
        TFrmMain &w = s.w();
        const auto cycle = locateCycle();
        w.LocateTest(cycle[1].target);
        Session::settle();
        std::size_t last = 1;
        runBeside(
            state, "LocateTest",
            [&](std::size_t i) {
                last = i % 2;
                w.LocateTest(cycle[last].target);
            },
            [&](std::size_t i) {
                rawShow(s.bankPath(), cycle[i % 2].shown[0]);
                rawShow(s.bankPath(), cycle[i % 2].shown[1]);
            });
        const QString &target = cycle[last].target;
        const int current = w.sg->Row() * kColumns + w.sg->Col() + 1;
        if (QString::number(current) != target || !w.lblQuestion->caption().startsWith(target + QStringLiteral(".("))) {
            throw std::runtime_error("LocateTest did not reach the question");
        }
    });
}
BENCHMARK(BM_LocateTest)->UseManualTime();

// 3. One answer: store, judge, mark, on question 17 of the sequential sheet.

const int kAnswerId = 17;

void BM_AnswerTest(benchmark::State &state)
{
    guardedRun(state, [&] {
        const Session &s = Session::get();
        TFrmMain &w = s.w();
        const QByteArray id = QByteArray::number(kAnswerId);
        const QByteArray update = "update tb_test set userAnswer='B' where id=" + id;
        // A clean row first, so that the check below sees the program's own answer.
        rawUpdate(s.bankPath(), ("update tb_test set userAnswer='' where id=" + id).constData());
        w.LocateTest(QString::number(kAnswerId));
        Session::settle();
        const QString code = QStringLiteral("B");
        // The floor writes the same value to the same row after the program's first call.
        bool programWrote = false;
        runBeside(
            state, "AnswerTest",
            [&](std::size_t) {
                w.AnswerTest(code);
                programWrote = true;
            },
            [&](std::size_t) { rawUpdate(s.bankPath(), update.constData()); });
        if (!programWrote) {
            return;
        }
        rawUpdate(s.bankPath(), ("update tb_test set userAnswer='' where id=" + id).constData());
        w.AnswerTest(code);
        const QString cell = w.sg->Cells(w.sg->Col(), w.sg->Row());
        const QString mark = w.lblAnswer->caption() == code ? RightMark : WrongMark;
        const QByteArray stored = rawScalar(s.bankPath(), "select userAnswer from tb_test where id=" + id);
        if (cell != QString::number(kAnswerId) + mark || stored != "B") {
            throw std::runtime_error("AnswerTest did not store and mark the answer");
        }
    });
}
BENCHMARK(BM_AnswerTest)->UseManualTime();

// 4. Numbering the sheet of 902, and one full paint of the sheet as it stands on
// screen: freshly numbered (0) and with every cell answered, right and wrong in turn (1).

void BM_InitGrid902(benchmark::State &state)
{
    guardedRun(state, [&] {
        TFrmMain &w = Session::get().w();
        runAlone(state, "InitGrid(902)", [&](std::size_t) { w.InitGrid(902); });
        if (w.sg->RowCount() != 46 || w.sg->Cells(1, 45) != QStringLiteral("902")) {
            throw std::runtime_error("InitGrid did not number the sheet");
        }
    });
}
BENCHMARK(BM_InitGrid902)->UseManualTime();

void BM_PaintSheet(benchmark::State &state)
{
    guardedRun(state, [&] {
        TFrmMain &w = Session::get().w();
        const bool marked = state.range(0) != 0;
        w.InitGrid(902);
        w.LocateTest(QStringLiteral("1"));
        if (marked) {
            for (int n = 1; n <= 902; ++n) {
                w.sg->setCells((n - 1) % kColumns, (n - 1) / kColumns,
                               QString::number(n) + (n % 2 ? RightMark : WrongMark));
            }
        }
        Session::settle();
        QWidget *viewport = w.sg->viewport();
        QImage image(viewport->size(), QImage::Format_ARGB32_Premultiplied);
        if (image.isNull()) {
            throw std::runtime_error("the sheet has no size to paint");
        }
        const std::string size = std::to_string(image.width()) + "x" + std::to_string(image.height()) + " px";
        runAlone(state, std::string(marked ? "paint of the marked sheet, " : "paint of the sheet, ") + size,
                 [&](std::size_t) {
                     viewport->render(&image);
                     benchmark::DoNotOptimize(image.constBits());
                 });
        state.SetLabel(size + ", " + std::to_string(w.sg->VisibleRowCount()) + " rows");
        if (marked) {
            w.InitGrid(902);
        }
    });
}
BENCHMARK(BM_PaintSheet)->ArgName("marked")->Arg(0)->Arg(1)->UseManualTime();

Timings::~Timings()
{
    if (byName.empty()) {
        return;
    }
    const char *const titles[][2] = {
        {"ShowTest text-only", "ShowTest, text-only question / raw floor"},
        {"ShowTest picture", "ShowTest, picture question / raw floor with JPEG decode"},
        {"LocateTest", "LocateTest 45 <-> 860 / two raw floors of the rows shown"},
        {"AnswerTest", "AnswerTest(\"B\") / one UPDATE on a fresh connection"},
    };
    std::printf("\n");
    for (const auto &[name, title] : titles) {
        const auto it = byName.find(name);
        if (it != byName.end() && it->second.floor > 0) {
            std::printf("%-58s %8.1f us / %8.1f us = %.2f x floor\n", title, it->second.program / 1e3,
                        it->second.floor / 1e3, it->second.program / it->second.floor);
        }
    }
    for (const auto &[name, t] : byName) {
        if (t.floor == 0) {
            std::printf("%-58s %8.1f us\n", name.c_str(), t.program / 1e3);
        }
    }
}

} // namespace
