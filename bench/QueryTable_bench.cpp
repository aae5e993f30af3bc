// What one learner action costs the bank: QueryTable of one question row of the
// sample bank (a picture question with its JPEG, and a text-only one) beside its
// floors: the raw sqlite3 calls that open the same file, read the same row and
// close, and the same read over one open connection with the statement prepared
// once. The program opens the bank for every request; the second floor shows what
// that costs. No picture is decoded here: QueryTable hands the bytes on.
//
// Each iteration runs the program and both floors, the one going first turning
// round, so a busy machine slows all alike. The summary gives the medians over
// every iteration of every repetition. Last, how long a hostile bank's costly view
// holds a question request before it is stopped.

#include "platform/AnsiText.h"
#include "store/SQLiteHelper.h"

#include "support/BenchSession.h"
#include "support/RawSqlite.h"
#include "support/Summary.h"

#include <QDir>
#include <QFile>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <stdexcept>
#include <string>

#include <time.h>

namespace
{

using Clock = std::chrono::steady_clock;

Summary summary;

// The application (for the sample bank's pictures) and the sample bank, no windows.
class Session : public BenchSession
{
  public:
    static Session &get()
    {
        static Session instance;
        return instance;
    }

    int id(int category) const
    {
        return category == 1 ? m_textId : m_pictureId;
    }
    int pictureBytes() const
    {
        return m_pictureBytes;
    }

    // One open connection with the question query prepared once.
    RawDb one{bankPath()};
    RawStatement oneSelect{one.get(), "select * from tb_test where id= ?"};

  private:
    Session() : BenchSession(Windows::None)
    {
        RawDb db(bankPath());
        const auto scalar = [&db](const QByteArray &sql) {
            RawStatement st(db.get(), sql);
            check(db.get(), sqlite3_step(st.get()), SQLITE_ROW);
            return sqlite3_column_int(st.get(), 0);
        };
        m_textId = scalar("select id from tb_test where testCategory=1 order by id limit 1");
        m_pictureId = scalar("select id from tb_test where testCategory=2 and length(pic)>0 order by id limit 1");
        m_pictureBytes = scalar("select length(pic) from tb_test where id=" + QByteArray::number(m_pictureId));
    }

    int m_textId = 0;
    int m_pictureId = 0;
    int m_pictureBytes = 0;
};

double nsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

qint64 threadCpuNs()
{
    struct timespec now;
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<qint64>(now.tv_sec) * 1'000'000'000 + now.tv_nsec;
}

void BM_QueryTable(benchmark::State &state)
{
    try {
        Session &s = Session::get();
        const int category = static_cast<int>(state.range(0));
        const int id = s.id(category);
        const QString sql = QStringLiteral("select * from tb_test where id= ") + QString::number(id);
        const QByteArray ansi = toAnsi(sql);
        const std::string kind = category == 1
                                     ? "text-only question"
                                     : "picture question (its JPEG, " + std::to_string(s.pictureBytes()) + " bytes)";
        auto &line = summary.line(kind, "QueryTable of one " + kind + ", id " + std::to_string(id),
                                  {"QueryTable", "raw floor: open, read the row, close", "one-connection floor"},
                                  {{0, 1}, {0, 2}, {1, 2}});
        std::array<double, 3> sums{};
        std::size_t i = 0;
        for (auto _ : state) {
            std::array<double, 3> ns{};
            for (std::size_t k = 0; k < 3; ++k) {
                const std::size_t column = (i + k) % 3;
                const auto start = Clock::now();
                if (column == 0) {
                    const auto table = QueryTable(sql);
                    benchmark::DoNotOptimize(table.get());
                    ns[0] = nsSince(start);
                    if (table->Count() != 1) {
                        throw std::runtime_error("the question row is missing");
                    }
                } else if (column == 1) {
                    RawDb db(s.bankPath());
                    RawStatement st(db.get(), ansi);
                    readQuestion(db.get(), st.get(), Decode::Nothing);
                    ns[1] = nsSince(start);
                } else {
                    sqlite3_stmt *st = s.oneSelect.get();
                    check(s.one.get(), sqlite3_bind_int(st, 1, id));
                    readQuestion(s.one.get(), st, Decode::Nothing);
                    sqlite3_reset(st);
                    ns[2] = nsSince(start);
                }
            }
            for (std::size_t c = 0; c < ns.size(); ++c) {
                line.columns[c].ns.push_back(ns[c]);
                sums[c] += ns[c];
            }
            state.SetIterationTime(ns[0] * 1e-9);
            ++i;
        }
        if (i > 0 && sums[1] > 0 && sums[2] > 0) {
            state.counters["raw_us"] = sums[1] / static_cast<double>(i) / 1e3;
            state.counters["one_us"] = sums[2] / static_cast<double>(i) / 1e3;
            state.counters["x_raw"] = sums[0] / sums[1];
            state.counters["x_one"] = sums[0] / sums[2];
        }
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_QueryTable)->ArgName("testCategory")->Arg(2)->Arg(1)->Apply(Repeated);

// How long a hostile bank holds the window: QueryTable of one question on a bank
// whose view makes a value of megabytes for each of a million pairs of rows,
// until the request is stopped, beside the processor time it took on its thread.
// Unbounded, the request would run for hours.
void BM_CostlyViewStopped(benchmark::State &state)
{
    try {
        Session &s = Session::get();
        const QString folder = QFile::decodeName(s.bankPath()) + QStringLiteral(".costly");
        if (!QDir().exists(folder)) {
            QDir().mkpath(folder);
            RawDb db(QFile::encodeName(folder) + "/zuf2013.db");
            const char *schema =
                "create table base(id INTEGER PRIMARY KEY, testType INTEGER, question TEXT, userAnswer TEXT);"
                " insert into base select n, 1, 'q', '' from (with recursive r(n) as (select 1 union all"
                " select n + 1 from r where n < 1000) select n from r);"
                " create view tb_test as select * from base where (select count(*) from base b2, base b3"
                " where length(hex(zeroblob(2000000 + b2.id + b3.id))) > 0) > 0";
            check(db.get(), sqlite3_exec(db.get(), schema, nullptr, nullptr, nullptr));
        }
        auto &line =
            summary.line("costly view", "QueryTable of one question on a bank with a costly view, until stopped",
                         {"QueryTable until stopped", "processor time of its thread"}, {});
        const QString home = QDir::currentPath();
        QDir::setCurrent(folder);
        for (auto _ : state) {
            const auto start = Clock::now();
            const qint64 cpuStart = threadCpuNs();
            bool stopped = false;
            try {
                QueryTable(QStringLiteral("select * from tb_test where id= 1"));
            } catch (const ESQLiteBudgetExceeded &) {
                stopped = true;
            }
            const double cpu = static_cast<double>(threadCpuNs() - cpuStart);
            const double wall = nsSince(start);
            if (!stopped) {
                QDir::setCurrent(home);
                throw std::runtime_error("the costly view was not stopped");
            }
            line.columns[0].ns.push_back(wall);
            line.columns[1].ns.push_back(cpu);
            state.SetIterationTime(wall * 1e-9);
        }
        QDir::setCurrent(home);
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_CostlyViewStopped)->Unit(benchmark::kMillisecond)->Iterations(3)->Apply(Repeated);

} // namespace
