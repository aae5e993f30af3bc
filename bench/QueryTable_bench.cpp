// What one learner action costs the bank: QueryTable of one question row (a
// picture question with its JPEG-sized picture, and a text-only one) beside the
// floor, the raw sqlite3 calls that open the same file, read the same row and close.

#include "platform/AnsiText.h"
#include "store/SQLiteHelper.h"

#include <QDir>
#include <QTemporaryDir>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <random>
#include <stdexcept>

namespace
{

constexpr int kPictureId = 2;
constexpr int kTextId = 1;
constexpr int kPictureBytes = 45 * 1024;

// A bank of a few rows in a temporary directory, made the current directory,
// as the program finds it at run time.
class BenchBank
{
  public:
    BenchBank()
    {
        if (!m_dir.isValid() || !QDir::setCurrent(m_dir.path())) {
            throw std::runtime_error("cannot make the bench directory");
        }
        m_path = m_dir.filePath(QStringLiteral("zuf2013.db")).toUtf8();
        sqlite3 *db = nullptr;
        sqlite3_open_v2(m_path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
        exec(db, "create table tb_test(id INTEGER PRIMARY KEY, testType INTEGER, testCategory INTEGER,"
                 " bigCategory INTEGER, question TEXT, optionA TEXT, optionB TEXT, optionC TEXT, optionD TEXT,"
                 " Answer TEXT, userAnswer TEXT, easyWrong TEXT, frequency TEXT, pic BLOB, picName TEXT)");
        sqlite3_stmt *st = nullptr;
        sqlite3_prepare_v2(db, "insert into tb_test values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr);
        std::mt19937 random(2013);
        QByteArray picture(kPictureBytes, '\0');
        for (char &byte : picture) {
            byte = static_cast<char>(random());
        }
        exec(db, "begin");
        for (int id = 1; id <= 8; ++id) {
            const bool withPicture = id % 2 == 0;
            sqlite3_bind_int(st, 1, id);
            sqlite3_bind_int(st, 2, withPicture ? 2 : 1);
            sqlite3_bind_int(st, 3, withPicture ? 2 : 1);
            sqlite3_bind_int(st, 4, 1 + id % 4);
            const QString texts[] = {
                QString::fromUtf8("驾驶机动车在高速公路上行驶，遇有雾、雨、雪等低能见度气象条件时，应当怎样做？"),
                withPicture ? QString() : QString::fromUtf8("降低行驶速度"),
                withPicture ? QString() : QString::fromUtf8("开启危险报警闪光灯"),
                withPicture ? QString() : QString::fromUtf8("保持安全距离"),
                withPicture ? QString() : QString::fromUtf8("以上都对"),
                withPicture ? QString::fromUtf8("对") : QStringLiteral("D"),
                QString(),
                QString(),
                QString::fromUtf8("出现12次"),
            };
            for (int i = 0; i < 9; ++i) {
                const QByteArray ansi = toAnsi(texts[i]);
                sqlite3_bind_text(st, 5 + i, ansi.constData(), static_cast<int>(ansi.size()), SQLITE_TRANSIENT);
            }
            if (withPicture) {
                sqlite3_bind_blob(st, 14, picture.constData(), static_cast<int>(picture.size()), SQLITE_TRANSIENT);
                sqlite3_bind_text(st, 15, "p", 1, SQLITE_STATIC);
            } else {
                sqlite3_bind_null(st, 14);
                sqlite3_bind_null(st, 15);
            }
            sqlite3_step(st);
            sqlite3_reset(st);
        }
        exec(db, "commit");
        sqlite3_finalize(st);
        sqlite3_close(db);
    }

    const QByteArray &path() const
    {
        return m_path;
    }

  private:
    static void exec(sqlite3 *db, const char *sql)
    {
        if (sqlite3_exec(db, sql, nullptr, nullptr, nullptr) != SQLITE_OK) {
            throw std::runtime_error(sqlite3_errmsg(db));
        }
    }

    QTemporaryDir m_dir;
    QByteArray m_path;
};

const BenchBank &bank()
{
    static const BenchBank instance;
    return instance;
}

QString querySQL(int id)
{
    return QStringLiteral("select * from tb_test where id= ") + QString::number(id);
}

// The ratio of each question's last run, by id, printed once more at the end.
struct Ratios {
    std::map<int, double> byId;
    ~Ratios()
    {
        for (const auto &[id, ratio] : byId) {
            std::printf("QueryTable / raw floor, %s question (id %d): %.2f\n",
                        id == kPictureId ? "picture" : "text-only", id, ratio);
        }
    }
} ratios;

using Clock = std::chrono::steady_clock;

double nanosecondsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// Opens the file, reads every column of the row the way the program has to, closes.
void rawFloor(const QByteArray &path, const QByteArray &sql)
{
    sqlite3 *db = nullptr;
    sqlite3_open_v2(path.constData(), &db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
    sqlite3_stmt *st = nullptr;
    sqlite3_prepare_v2(db, sql.constData(), static_cast<int>(sql.size()), &st, nullptr);
    while (sqlite3_step(st) == SQLITE_ROW) {
        const int columns = sqlite3_column_count(st);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
                benchmark::DoNotOptimize(sqlite3_column_int64(st, c));
                break;
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(st, c));
                break;
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
                break;
            case SQLITE_BLOB:
                benchmark::DoNotOptimize(sqlite3_column_blob(st, c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
                break;
            default:
                break;
            }
        }
    }
    sqlite3_finalize(st);
    sqlite3_close(db);
}

void BM_RawFloor(benchmark::State &state)
{
    const QByteArray path = bank().path();
    const QByteArray sql = toAnsi(querySQL(static_cast<int>(state.range(0))));
    for (auto _ : state) {
        rawFloor(path, sql);
    }
}
BENCHMARK(BM_RawFloor)->Arg(kPictureId)->Arg(kTextId);

// Each iteration runs the floor and QueryTable back to back, in turns, so a busy
// machine slows both alike and the ratio holds; the time shown is QueryTable's.
void BM_QueryTable(benchmark::State &state)
{
    const int id = static_cast<int>(state.range(0));
    const QByteArray path = bank().path();
    const QString sql = querySQL(id);
    const QByteArray ansi = toAnsi(sql);
    double floorNs = 0;
    double programNs = 0;
    bool floorFirst = true;
    for (auto _ : state) {
        double program = 0;
        double floor = 0;
        for (int turn = 0; turn < 2; ++turn) {
            const auto start = Clock::now();
            if ((turn == 0) == floorFirst) {
                rawFloor(path, ansi);
                floor = nanosecondsSince(start);
            } else {
                const auto table = QueryTable(sql);
                benchmark::DoNotOptimize(table.get());
                program = nanosecondsSince(start);
                if (table->Count() != 1) {
                    state.SkipWithError("the question row is missing");
                }
            }
        }
        floorFirst = !floorFirst;
        floorNs += floor;
        programNs += program;
        state.SetIterationTime(program * 1e-9);
    }
    const double iterations = static_cast<double>(state.iterations());
    if (iterations > 0 && floorNs > 0) {
        state.counters["floor_us"] = floorNs / iterations / 1e3;
        state.counters["x_floor"] = programNs / floorNs;
        ratios.byId[id] = programNs / floorNs;
    }
}
BENCHMARK(BM_QueryTable)->Arg(kPictureId)->Arg(kTextId)->UseManualTime();

} // namespace
