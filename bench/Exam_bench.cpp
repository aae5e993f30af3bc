// What starting a mock exam costs beside its floor. A start clears the recorded
// answers, draws 100 ids at random, fills the sheet and shows question 1; the floor
// is the same work in raw sqlite3 calls: the one UPDATE, the draw query stepped to
// its end, and question 1's row read whole (its picture decoded when it has one).
//
// The program's start and its floor run in the same iterations, taking turns at
// going first, so that the ratio holds under load. Only the showing of the window
// is timed; hiding it again, and the repaints the start leaves, are not.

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
#include <QTemporaryDir>

#include "support/BenchSession.h"
#include "support/RawSqlite.h"
#include "support/Summary.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <chrono>
#include <memory>
#include <stdexcept>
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

void BM_ExamStart(benchmark::State &state)
{
    try {
        const Session &s = Session::get();
        TFrmQZMN2 &x = *FrmQZMN2;
        auto &line = summary.line("exam start", "Starting an exam (the exam window shown)",
                                  {"show", "raw floor: clear, draw, question 1"}, {{0, 1}});
        double programNs = 0;
        double floorNs = 0;
        std::size_t i = 0;
        for (auto _ : state) {
            const bool floorFirst = i % 2 == 0;
            double floor = 0;
            if (floorFirst) {
                floor = elapsedNs([&] { rawStart(s.bankPath()); });
            }
            const double ns = elapsedNs([&] { x.show(); });
            programNs += ns;
            // It started an exam: question 1 of a full sheet is on display.
            if (!x.lblQuestion->caption().startsWith(QStringLiteral("1. ")) ||
                ReadCell(x.sg->Cells(19, 4)).number != QStringLiteral("100")) {
                throw std::runtime_error("the exam did not start");
            }
            x.hide();
            QCoreApplication::processEvents();
            if (!floorFirst) {
                floor = elapsedNs([&] { rawStart(s.bankPath()); });
            }
            floorNs += floor;
            line.columns[0].ns.push_back(ns);
            line.columns[1].ns.push_back(floor);
            state.SetIterationTime(ns * 1e-9);
            ++i;
        }
        if (i > 0) {
            const double program = programNs / static_cast<double>(i);
            const double floor = floorNs / static_cast<double>(i);
            state.counters["floor_us"] = floor / 1e3;
            state.counters["x_floor"] = floor > 0 ? program / floor : 0;
        }
    } catch (const std::exception &e) {
        state.SkipWithError(e.what());
    }
}
BENCHMARK(BM_ExamStart)->Apply(Repeated);

} // namespace
