// What the main window's hot paths cost, each beside its floor: the raw sqlite3
// calls (and, for a picture question, the one JPEG decode) that the same learner
// action cannot do without. The windows are the program's own, made as start-up
// makes them, over the sample bank in a temporary current directory.
//
// Only the call itself is timed; the events it leaves behind (repaints, the clock's
// ticks) are handled between iterations, outside the timing, so that every call
// finds the window as a learner would leave it.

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

// Mean nanoseconds per iteration of each benchmark's last run, by name; the ratio
// lines at the end are made from them. Declared before the session, so it is still
// here when the session's windows go.
struct Timings {
    std::map<std::string, double> ns;

    double ratio(const std::string &program, const std::string &floor) const
    {
        const auto p = ns.find(program);
        const auto f = ns.find(floor);
        return p == ns.end() || f == ns.end() || f->second <= 0 ? 0 : p->second / f->second;
    }

    ~Timings();
} timings;

// One raw sqlite3 call that must succeed; the floor is only a floor when it did the work.
void check(sqlite3 *db, int rc, int expected = SQLITE_OK)
{
    if (rc != expected) {
        throw std::runtime_error(db ? sqlite3_errmsg(db) : sqlite3_errstr(rc));
    }
}

class RawDb
{
  public:
    explicit RawDb(const QByteArray &path)
    {
        const int rc = sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        if (rc != SQLITE_OK) {
            sqlite3_close(m_db);
            throw std::runtime_error("cannot open the bank");
        }
    }
    ~RawDb()
    {
        sqlite3_close(m_db);
    }
    RawDb(const RawDb &) = delete;
    RawDb &operator=(const RawDb &) = delete;
    sqlite3 *get() const
    {
        return m_db;
    }

  private:
    sqlite3 *m_db = nullptr;
};

class RawStatement
{
  public:
    RawStatement(sqlite3 *db, const QByteArray &sql)
    {
        check(db, sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &m_st, nullptr));
    }
    ~RawStatement()
    {
        sqlite3_finalize(m_st);
    }
    RawStatement(const RawStatement &) = delete;
    RawStatement &operator=(const RawStatement &) = delete;
    sqlite3_stmt *get() const
    {
        return m_st;
    }

  private:
    sqlite3_stmt *m_st = nullptr;
};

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
class Session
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
    const QByteArray &bankPath() const
    {
        return m_bankPath;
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
        qputenv("QT_QPA_PLATFORM", "offscreen");
        QLocale::setDefault(QLocale::c());
        m_app = std::make_unique<Application>(m_argc, m_argv);
        if (!m_dir.isValid() || !QDir::setCurrent(m_dir.path())) {
            throw std::runtime_error("cannot make the bench directory");
        }
        MakeSampleBank(m_dir.path());
        m_bankPath = QDir::current().filePath(QStringLiteral("zuf2013.db")).toUtf8();
        for (int i = 0; i < 2; ++i) {
            m_textIds[i] = firstIdWhere(m_bankPath, "testCategory=1", i);
            m_pictureIds[i] = firstIdWhere(m_bankPath, "testCategory=2", i);
        }
        m_forms = CreateForms();
        FrmMain->show();
        settle();
        // One answer is store, judge, mark: nothing moves on, nothing else is written.
        for (QCheckBox *box : {FrmMain->cbAutoSetWrong, FrmMain->cbRightAutoNext, FrmMain->cbWrongAutoNext}) {
            box->setChecked(false);
        }
    }

    ~Session()
    {
        // The windows go before the application, the bank directory last.
        m_forms.clear();
        m_app.reset();
        QDir::setCurrent(QDir::tempPath());
    }

    int m_argc = 1;
    char m_arg0[17] = "MainWindow_bench";
    char *m_argv[2] = {m_arg0, nullptr};
    std::unique_ptr<Application> m_app;
    QTemporaryDir m_dir;
    std::vector<std::unique_ptr<Form>> m_forms;
    QByteArray m_bankPath;
    std::array<int, 2> m_textIds{};
    std::array<int, 2> m_pictureIds{};
};

// Times one call and reports it as the iteration's time; the sum gives the mean.
template <typename Call> void timed(benchmark::State &state, double &sumNs, Call &&call)
{
    const auto start = Clock::now();
    call();
    const double ns = std::chrono::duration<double, std::nano>(Clock::now() - start).count();
    sumNs += ns;
    state.SetIterationTime(ns * 1e-9);
}

// Keeps the mean of the run and, beside a floor measured before, the ratio.
void record(benchmark::State &state, const std::string &name, double sumNs, const std::string &floor = {})
{
    if (state.iterations() == 0) {
        return;
    }
    timings.ns[name] = sumNs / static_cast<double>(state.iterations());
    if (!floor.empty()) {
        const double r = timings.ratio(name, floor);
        if (r > 0) {
            state.counters["x_floor"] = r;
        }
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

// 1. Showing a question (alternating between two of the same kind, as moving on does).

void BM_Floor_ShowTest(benchmark::State &state)
{
    guardedRun(state, [&] {
        const Session &s = Session::get();
        const int category = static_cast<int>(state.range(0));
        const auto ids = s.ids(category);
        const std::array<QByteArray, 2> sql{selectSQL(ids[0]), selectSQL(ids[1])};
        double sum = 0;
        std::size_t i = 0;
        for (auto _ : state) {
            timed(state, sum, [&] { rawShow(s.bankPath(), sql[i++ % 2]); });
        }
        record(state, "floor ShowTest " + categoryName(category), sum);
    });
}
BENCHMARK(BM_Floor_ShowTest)->ArgName("testCategory")->Arg(1)->Arg(2)->UseManualTime();

void BM_ShowTest(benchmark::State &state)
{
    guardedRun(state, [&] {
        const Session &s = Session::get();
        TFrmMain &w = s.w();
        const int category = static_cast<int>(state.range(0));
        const auto ids = s.ids(category);
        const std::array<QString, 2> id{QString::number(ids[0]), QString::number(ids[1])};
        double sum = 0;
        std::size_t i = 0;
        for (auto _ : state) {
            const QString &shown = id[i++ % 2];
            timed(state, sum, [&] { w.ShowTest(shown, shown); });
            Session::settle();
        }
        // It showed what it was asked to, with or without a picture.
        const QString &last = id[(i + 1) % 2];
        if (!w.lblQuestion->caption().startsWith(last + QStringLiteral(".("))) {
            throw std::runtime_error("ShowTest did not show the question");
        }
        const std::string name = categoryName(category);
        record(state, "ShowTest " + name, sum, "floor ShowTest " + name);
    });
}
BENCHMARK(BM_ShowTest)->ArgName("testCategory")->Arg(1)->Arg(2)->UseManualTime();

// 2. Locating a question across rows: each call moves the column (one selection,
// one question shown) and then the row (the target, the second question shown).

struct Locate {
    QString target;
    std::array<int, 2> shown; // the intermediate cell's question, then the target's
};

// From 45 to 860 and back; in sequential practice a cell's number is its question's id.
std::array<Locate, 2> locateCycle()
{
    const int a = 45;
    const int b = 860;
    const auto via = [](int from, int to) { return (from - 1) / kColumns * kColumns + (to - 1) % kColumns + 1; };
    return {{{QString::number(b), {via(a, b), b}}, {QString::number(a), {via(b, a), a}}}};
}

void BM_Floor_LocateTest(benchmark::State &state)
{
    guardedRun(state, [&] {
        const Session &s = Session::get();
        const auto cycle = locateCycle();
        std::array<std::array<QByteArray, 2>, 2> sql;
        for (int c = 0; c < 2; ++c) {
            sql[c] = {selectSQL(cycle[c].shown[0]), selectSQL(cycle[c].shown[1])};
        }
        double sum = 0;
        std::size_t i = 0;
        for (auto _ : state) {
            const auto &pair = sql[i++ % 2];
            timed(state, sum, [&] {
                rawShow(s.bankPath(), pair[0]);
                rawShow(s.bankPath(), pair[1]);
            });
        }
        record(state, "floor LocateTest", sum);
    });
}
BENCHMARK(BM_Floor_LocateTest)->UseManualTime();

void BM_LocateTest(benchmark::State &state)
{
    guardedRun(state, [&] {
        TFrmMain &w = Session::get().w();
        const auto cycle = locateCycle();
        w.LocateTest(cycle[1].target);
        Session::settle();
        double sum = 0;
        std::size_t i = 0;
        for (auto _ : state) {
            const QString &target = cycle[i++ % 2].target;
            timed(state, sum, [&] { w.LocateTest(target); });
            Session::settle();
        }
        const int current = w.sg->Row() * kColumns + w.sg->Col() + 1;
        const QString expected = cycle[(i + 1) % 2].target;
        if (QString::number(current) != expected || !w.lblQuestion->caption().startsWith(expected)) {
            throw std::runtime_error("LocateTest did not reach the question");
        }
        record(state, "LocateTest", sum, "floor LocateTest");
    });
}
BENCHMARK(BM_LocateTest)->UseManualTime();

// 3. One answer: store, judge, mark, on question 17 of the sequential sheet.

const int kAnswerId = 17;

void BM_Floor_Answer(benchmark::State &state)
{
    guardedRun(state, [&] {
        const Session &s = Session::get();
        const QByteArray sql = "update tb_test set userAnswer='B' where id=" + QByteArray::number(kAnswerId);
        double sum = 0;
        for (auto _ : state) {
            timed(state, sum, [&] { rawUpdate(s.bankPath(), sql.constData()); });
        }
        record(state, "floor AnswerTest", sum);
    });
}
BENCHMARK(BM_Floor_Answer)->UseManualTime();

void BM_AnswerTest(benchmark::State &state)
{
    guardedRun(state, [&] {
        const Session &s = Session::get();
        TFrmMain &w = s.w();
        // A clean row first, so that the check below sees this run's answer.
        rawUpdate(s.bankPath(),
                  ("update tb_test set userAnswer='' where id=" + QByteArray::number(kAnswerId)).constData());
        w.LocateTest(QString::number(kAnswerId));
        Session::settle();
        const QString code = QStringLiteral("B");
        double sum = 0;
        for (auto _ : state) {
            timed(state, sum, [&] { w.AnswerTest(code); });
            Session::settle();
        }
        const QString cell = w.sg->Cells(w.sg->Col(), w.sg->Row());
        const QString mark = w.lblAnswer->caption() == code ? RightMark : WrongMark;
        const QByteArray stored =
            rawScalar(s.bankPath(), "select userAnswer from tb_test where id=" + QByteArray::number(kAnswerId));
        if (cell != QString::number(kAnswerId) + mark || stored != "B") {
            throw std::runtime_error("AnswerTest did not store and mark the answer");
        }
        record(state, "AnswerTest", sum, "floor AnswerTest");
    });
}
BENCHMARK(BM_AnswerTest)->UseManualTime();

// 4. Numbering the sheet of 902, and one full paint of the sheet as it stands on
// screen: freshly numbered (0) and with every cell answered, right and wrong in turn (1).

void BM_InitGrid902(benchmark::State &state)
{
    guardedRun(state, [&] {
        TFrmMain &w = Session::get().w();
        double sum = 0;
        for (auto _ : state) {
            timed(state, sum, [&] { w.InitGrid(902); });
            Session::settle();
        }
        if (w.sg->RowCount() != 46 || w.sg->Cells(1, 45) != QStringLiteral("902")) {
            throw std::runtime_error("InitGrid did not number the sheet");
        }
        record(state, "InitGrid(902)", sum);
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
        double sum = 0;
        for (auto _ : state) {
            timed(state, sum, [&] { viewport->render(&image); });
            benchmark::DoNotOptimize(image.constBits());
        }
        state.SetLabel(std::to_string(image.width()) + "x" + std::to_string(image.height()) + " px, " +
                       std::to_string(w.sg->VisibleRowCount()) + " rows");
        if (marked) {
            w.InitGrid(902);
        }
        record(state, marked ? "paint marked sheet" : "paint sheet", sum);
    });
}
BENCHMARK(BM_PaintSheet)->ArgName("marked")->Arg(0)->Arg(1)->UseManualTime();

Timings::~Timings()
{
    const auto line = [this](const char *what, const std::string &program, const std::string &floor) {
        const double r = ratio(program, floor);
        if (r > 0) {
            std::printf("%-58s %9.1f us / %9.1f us = %.2f x floor\n", what, ns.at(program) / 1e3, ns.at(floor) / 1e3,
                        r);
        }
    };
    std::printf("\n");
    line("ShowTest, text-only question / raw floor", "ShowTest text-only", "floor ShowTest text-only");
    line("ShowTest, picture question / raw floor (+ JPEG decode)", "ShowTest picture", "floor ShowTest picture");
    line("LocateTest 45 <-> 860 / twice the raw floor (same rows)", "LocateTest", "floor LocateTest");
    line("AnswerTest(\"B\") / one UPDATE on a fresh connection", "AnswerTest", "floor AnswerTest");
    for (const char *name : {"InitGrid(902)", "paint sheet", "paint marked sheet"}) {
        const auto it = ns.find(name);
        if (it != ns.end()) {
            std::printf("%-58s %9.1f us\n", name, it->second / 1e3);
        }
    }
}

} // namespace
