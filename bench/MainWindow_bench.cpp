// What the main window's hot paths cost the learner, each beside its floors: the
// raw sqlite3 calls (and, for a picture question, the one JPEG decode) that the same
// learner action cannot do without, once with the bank opened for the request as
// the program opens it, and once over one open connection with the statement
// prepared once. The windows are the program's own, made as start-up makes them,
// over the sample bank in a temporary current directory.
//
// Two figures for the program: the call alone, and the call plus the repaint it
// causes (the events it leaves are handled until the window is painted again),
// which is what the learner waits for. The program and its floors run in the same
// iterations, taking turns at going first, so that whatever else the machine is
// doing weighs on all of them alike and the ratios hold still. The summary at the
// end gives the medians over every iteration of every repetition.

#include "platform/ImageBox.h"
#include "platform/Label.h"
#include "platform/StringGrid.h"
#include "practice/CTLXFrm.h"
#include "practice/MainFrm.h"
#include "practice/SheetCell.h"

#include <QApplication>
#include <QCheckBox>
#include <QFile>
#include <QMessageBox>
#include <QTimer>
#include <QToolButton>

#include "support/BenchSession.h"
#include "support/JpegBytes.h"
#include "support/RawSqlite.h"
#include "support/Summary.h"
#include "support/WrongAnswer.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <array>
#include <chrono>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

namespace
{

using Clock = std::chrono::steady_clock;

const int kColumns = 20;

// Declared before the session, so it is printed once the session's windows are gone.
Summary summary;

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
    OneConnection &oneConnection()
    {
        return *m_one;
    }

    // Lets the window handle what the last call left: the repaints it asked for
    // (and a tick of the clock, when one falls due).
    static void settle()
    {
        QCoreApplication::processEvents();
    }

    // The cells of the sheet that were painted since the last reset.
    int cellsPainted = 0;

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
        // Counts the cells the sheet paints, around the window's own drawing of them.
        auto draw = FrmMain->sg->OnDrawCell;
        FrmMain->sg->OnDrawCell = [this, draw](QPainter &painter, int col, int row, const QRect &rect, int state) {
            ++cellsPainted;
            draw(painter, col, row, rect, state);
        };
        m_one = std::make_unique<OneConnection>(bankPath());
    }

    std::array<int, 2> m_textIds{};
    std::array<int, 2> m_pictureIds{};
    std::unique_ptr<OneConnection> m_one;
};

double nsSince(Clock::time_point start)
{
    return std::chrono::duration<double, std::nano>(Clock::now() - start).count();
}

// The bank file's change counter (4 bytes at offset 24 of its header), which SQLite
// moves on by one for every transaction that changed the file and never otherwise.
quint32 changeCounter(const QByteArray &path)
{
    QFile file(QString::fromUtf8(path));
    unsigned char header[28];
    if (!file.open(QIODevice::ReadOnly) || file.read(reinterpret_cast<char *>(header), 28) != 28) {
        throw std::runtime_error("cannot read the bank's header");
    }
    return quint32(header[24]) << 24 | quint32(header[25]) << 16 | quint32(header[26]) << 8 | quint32(header[27]);
}

// Whether a line counts the bank's changes made by each call, beside the cells painted.
enum class Writes { Counted, NotCounted };

// The columns of every line of the learner's actions.
Summary::Line &actionLine(const std::string &key, const std::string &title, const std::string &floorNote,
                          Writes writes = Writes::NotCounted)
{
    std::vector<std::string> headings{"call", "call + repaint", "raw floor: " + floorNote, "one-connection floor",
                                      "#sheet cells painted per call"};
    if (writes == Writes::Counted) {
        headings.emplace_back("#bank changes (committed writes) per call");
    }
    return summary.line(key, title, headings, {{0, 2}, {1, 2}, {1, 3}, {2, 3}});
}

// Runs the program's call (timed alone and with its repaint), the raw floor and the
// one-connection floor once each per iteration i, the one going first turning round
// from iteration to iteration. The iteration's time is the call with its repaint.
// Where the line counts writes, the bank's change counter is read around the call,
// outside its timing.
void runAction(benchmark::State &state, Summary::Line &line, const std::function<void(std::size_t)> &call,
               const std::function<void(std::size_t)> &raw, const std::function<void(std::size_t)> &one)
{
    Session &s = Session::get();
    const bool countWrites = line.columns.size() > 5;
    std::array<double, 4> sums{};
    std::size_t i = 0;
    for (auto _ : state) {
        double callNs = 0;
        double endToEndNs = 0;
        double rawNs = 0;
        double oneNs = 0;
        double changes = 0;
        for (std::size_t k = 0; k < 3; ++k) {
            switch ((i + k) % 3) {
            case 0: {
                s.cellsPainted = 0;
                const quint32 before = countWrites ? changeCounter(s.bankPath()) : 0;
                const auto start = Clock::now();
                call(i);
                callNs = nsSince(start);
                Session::settle();
                endToEndNs = nsSince(start);
                if (countWrites) {
                    changes = static_cast<double>(changeCounter(s.bankPath()) - before);
                }
                break;
            }
            case 1: {
                const auto start = Clock::now();
                raw(i);
                rawNs = nsSince(start);
                break;
            }
            default: {
                const auto start = Clock::now();
                one(i);
                oneNs = nsSince(start);
                break;
            }
            }
        }
        const std::array<double, 6> values{callNs, endToEndNs, rawNs, oneNs, static_cast<double>(s.cellsPainted),
                                           changes};
        for (std::size_t c = 0; c < line.columns.size(); ++c) {
            line.columns[c].ns.push_back(values[c]);
        }
        for (std::size_t c = 0; c < sums.size(); ++c) {
            sums[c] += values[c];
        }
        state.SetIterationTime(endToEndNs * 1e-9);
        ++i;
    }
    if (i == 0 || sums[2] <= 0 || sums[3] <= 0) {
        return;
    }
    const double n = static_cast<double>(i);
    state.counters["call_us"] = sums[0] / n / 1e3;
    state.counters["raw_us"] = sums[2] / n / 1e3;
    state.counters["one_us"] = sums[3] / n / 1e3;
    state.counters["x_raw"] = sums[1] / sums[2];
    state.counters["x_one"] = sums[1] / sums[3];
}

// The same for a call with no floor and no repaint of its own to wait for.
void runAlone(benchmark::State &state, Summary::Line &line, const std::function<void()> &call)
{
    for (auto _ : state) {
        const auto start = Clock::now();
        call();
        const double ns = nsSince(start);
        Session::settle();
        line.columns[0].ns.push_back(ns);
        state.SetIterationTime(ns * 1e-9);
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

// 1. Showing a question, alternating between two of the same kind as moving on does.

void BM_ShowTest(benchmark::State &state)
{
    guardedRun(state, [&] {
        Session &s = Session::get();
        TFrmMain &w = s.w();
        const int category = static_cast<int>(state.range(0));
        const auto ids = s.ids(category);
        const std::array<QString, 2> id{QString::number(ids[0]), QString::number(ids[1])};
        const std::string kind = category == 1 ? "text-only" : "picture";
        auto &line = actionLine("ShowTest " + kind, "ShowTest, " + kind + " question",
                                category == 1 ? "open, read the row, close" : "open, read the row, decode, close");
        std::size_t last = 0;
        runAction(
            state, line,
            [&](std::size_t i) {
                last = i % 2;
                w.ShowTest(id[last], id[last]);
            },
            [&](std::size_t i) { rawShow(s.bankPath(), ids[i % 2]); },
            [&](std::size_t i) { s.oneConnection().show(ids[i % 2]); });
        // It showed what it was asked to.
        if (!w.lblQuestion->caption().startsWith(id[last] + QStringLiteral(".("))) {
            throw std::runtime_error("ShowTest did not show the question");
        }
    });
}
BENCHMARK(BM_ShowTest)->ArgName("testCategory")->Arg(1)->Arg(2)->Apply(Repeated);

// The same for two picture questions that hold photos as cameras and common tools
// write them, at their real sizes: a 12-megapixel baseline photo, a progressive one,
// and a 12-megapixel photo in the costliest coding a photo comes in (progressive,
// arithmetic-coded, full-resolution colour), the longest a learner waits for a
// picture that is shown. The photos are scaled for the question box once; the
// repaint draws the scaled copy.

struct Photo {
    const char *key;
    const char *title;
    QSize size;
    LibjpegOptions options;
};
const Photo kPhotos[] = {
    {"12 MP baseline",
     "a 12-megapixel photo (4032 x 3024, baseline 4:2:0, quality 75",
     {4032, 3024},
     {LibjpegOptions::Colour::YCbCr, false, false, false, 75}},
    {"progressive",
     "a progressive photo (2048 x 1536, 4:2:0, quality 75",
     {2048, 1536},
     {LibjpegOptions::Colour::YCbCr, false, true, false, 75}},
    {"12 MP costliest coding",
     "a 12-megapixel photo in the costliest coding (4032 x 3024, progressive, arithmetic-coded, 4:4:4, quality 75",
     {4032, 3024},
     {LibjpegOptions::Colour::YCbCr, true, true, true, 75}},
};

void BM_ShowPhoto(benchmark::State &state)
{
    guardedRun(state, [&] {
        Session &s = Session::get();
        TFrmMain &w = s.w();
        const Photo &photo = kPhotos[state.range(0)];
        const QByteArray jpeg = LibjpegJpeg(PhotoPattern(photo.size.width(), photo.size.height()), photo.options);
        const std::array<int, 2> ids{firstIdWhere(s.bankPath(), "testCategory=2", 2),
                                     firstIdWhere(s.bankPath(), "testCategory=2", 3)};
        {
            RawDb db(s.bankPath());
            RawStatement st(db.get(), "update tb_test set pic=? where id in (" + QByteArray::number(ids[0]) + "," +
                                          QByteArray::number(ids[1]) + ")");
            check(db.get(),
                  sqlite3_bind_blob(st.get(), 1, jpeg.constData(), static_cast<int>(jpeg.size()), SQLITE_STATIC));
            check(db.get(), sqlite3_step(st.get()), SQLITE_DONE);
        }
        // A photo refused would stop the benchmark at its error box: the box is
        // closed and the benchmark ends with its text.
        QStringList boxes;
        QTimer closer;
        QObject::connect(&closer, &QTimer::timeout, [&boxes] {
            if (QWidget *box = QApplication::activeModalWidget()) {
                const auto *message = qobject_cast<QMessageBox *>(box);
                boxes << (message ? message->text() : box->windowTitle());
                box->close();
            }
        });
        closer.start(50);
        auto &line =
            actionLine(std::string("ShowTest photo, ") + photo.key,
                       std::string("ShowTest, ") + photo.title + ", " + std::to_string(jpeg.size()) + " bytes)",
                       "open, read the row, decode, close");
        runAction(
            state, line, [&](std::size_t i) { w.ShowTest(QString::number(ids[i % 2]), QString::number(ids[i % 2])); },
            [&](std::size_t i) { rawShow(s.bankPath(), ids[i % 2]); },
            [&](std::size_t i) { s.oneConnection().show(ids[i % 2]); });
        if (!boxes.isEmpty()) {
            throw std::runtime_error("the photo was refused: " + boxes.join(QLatin1Char(' ')).toStdString());
        }
        if (w.imgTest->picture().size() != photo.size) {
            throw std::runtime_error("ShowTest did not show the photo");
        }
    });
}
BENCHMARK(BM_ShowPhoto)->ArgName("photo")->DenseRange(0, 2)->Apply(Repeated);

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

void BM_LocateTest(benchmark::State &state)
{
    guardedRun(state, [&] {
        Session &s = Session::get();
        TFrmMain &w = s.w();
        const auto cycle = locateCycle();
        w.LocateTest(cycle[1].target);
        Session::settle();
        auto &line = actionLine("LocateTest", "LocateTest 45 <-> 860 (two questions shown, the sheet scrolled)",
                                "both rows shown, each on its own connection");
        std::size_t last = 1;
        runAction(
            state, line,
            [&](std::size_t i) {
                last = i % 2;
                w.LocateTest(cycle[last].target);
            },
            [&](std::size_t i) {
                rawShow(s.bankPath(), cycle[i % 2].shown[0]);
                rawShow(s.bankPath(), cycle[i % 2].shown[1]);
            },
            [&](std::size_t i) {
                s.oneConnection().show(cycle[i % 2].shown[0]);
                s.oneConnection().show(cycle[i % 2].shown[1]);
            });
        const QString &target = cycle[last].target;
        const int current = w.sg->Row() * kColumns + w.sg->Col() + 1;
        if (QString::number(current) != target || !w.lblQuestion->caption().startsWith(target + QStringLiteral(".("))) {
            throw std::runtime_error("LocateTest did not reach the question");
        }
    });
}
BENCHMARK(BM_LocateTest)->Apply(Repeated);

// 3. One answer: store, judge, mark, on question 17.
//
// What the learner waits for: answers that change the bank. In wrong-question
// practice in order, right and wrong in turn, every pass stores a different answer
// and clears or sets the question's wrong-question flag, two writes, each its own
// transaction with the syncs of SQLite's rollback journal. Beside it the repeat of
// one answer, which SQLite finds unchanged and does not write at all.

const int kAnswerId = 17;
// The floors write rows of their own, so that neither finds the value another left.
const int kRawFloorId = 18;
const int kOneFloorId = 19;

void BM_AnswerTestRepeated(benchmark::State &state)
{
    guardedRun(state, [&] {
        Session &s = Session::get();
        TFrmMain &w = s.w();
        const QByteArray id = QByteArray::number(kAnswerId);
        // A clean row first, so that the check below sees the program's own answer.
        rawAnswer(s.bankPath(), "", kAnswerId);
        w.LocateTest(QString::number(kAnswerId));
        Session::settle();
        const QString code = QStringLiteral("B");
        auto &line = actionLine("AnswerTest repeat",
                                "AnswerTest(\"B\") repeated: the same answer again, unchanged, so nothing is written",
                                "one UPDATE on a fresh connection", Writes::Counted);
        // The floors write the same value to the same row.
        bool programWrote = false;
        runAction(
            state, line,
            [&](std::size_t) {
                w.AnswerTest(code);
                programWrote = true;
            },
            [&](std::size_t) { rawAnswer(s.bankPath(), "B", kAnswerId); },
            [&](std::size_t) { s.oneConnection().answer("B", kAnswerId); });
        if (!programWrote) {
            return;
        }
        rawAnswer(s.bankPath(), "", kAnswerId);
        w.AnswerTest(code);
        const QString cell = w.sg->Cells(w.sg->Col(), w.sg->Row());
        const QString mark = w.lblAnswer->caption() == code ? RightMark : WrongMark;
        const QByteArray stored = rawScalar(s.bankPath(), "select userAnswer from tb_test where id=" + id);
        if (cell != QString::number(kAnswerId) + mark || stored != "B") {
            throw std::runtime_error("AnswerTest did not store and mark the answer");
        }
    });
}
BENCHMARK(BM_AnswerTestRepeated)->Apply(Repeated);

// Starts wrong-question practice in order as the learner does: the main window's
// button, then the dialog's "顺序练习" in its modal loop.
void startWrongQuestionPractice(TFrmMain &w)
{
    QTimer::singleShot(0, FrmCTLX, [] {
        if (FrmCTLX->isVisible()) {
            FrmCTLX->sbtnSXLX->click();
        }
    });
    w.sbtnCTLX->click();
    Session::settle();
    if (w.lblTestType->caption() != QString::fromUtf8("错题练习-顺序练习")) {
        throw std::runtime_error("wrong-question practice did not start");
    }
}

void BM_AnswerTestRightWrong(benchmark::State &state)
{
    guardedRun(state, [&] {
        Session &s = Session::get();
        TFrmMain &w = s.w();
        const QByteArray &path = s.bankPath();
        // The wrong-question set is the program's question and the floors' two, all flagged.
        rawExec(path, "update tb_test set easyWrong='' where easyWrong<>''");
        for (const int id : {kAnswerId, kRawFloorId, kOneFloorId}) {
            rawFlag(path, true, id);
        }
        startWrongQuestionPractice(w);
        if (ReadCell(w.sg->Cells(w.sg->Col(), w.sg->Row())).id != QString::number(kAnswerId)) {
            throw std::runtime_error("the wrong-question sheet does not start at question 17");
        }
        w.cbAutoSetWrong->setChecked(true);
        const QString right = w.lblAnswer->caption();
        const std::array<QString, 2> codes{right, wrongAnswerTo(right)};
        const std::array<QByteArray, 2> rawCodes{codes[0].toUtf8(), codes[1].toUtf8()};
        auto &line = actionLine("AnswerTest right/wrong",
                                "AnswerTest right and wrong in turn (wrong-question practice): store, judge, mark, "
                                "clear or set the flag",
                                "two UPDATEs, each on a fresh connection", Writes::Counted);
        const quint32 before = changeCounter(path);
        std::size_t passes = 0;
        std::size_t last = 0;
        runAction(
            state, line,
            [&](std::size_t i) {
                last = i % 2;
                w.AnswerTest(codes[last]);
                ++passes;
            },
            [&](std::size_t i) {
                rawAnswer(path, rawCodes[i % 2], kRawFloorId);
                rawFlag(path, i % 2 == 1, kRawFloorId);
            },
            [&](std::size_t i) {
                s.oneConnection().answer(rawCodes[i % 2], kOneFloorId);
                s.oneConnection().flag(i % 2 == 1, kOneFloorId);
            });
        const quint32 changes = changeCounter(path) - before;
        const QByteArray where = " from tb_test where id=" + QByteArray::number(kAnswerId);
        const bool stored = passes == 0 || (rawScalar(path, "select userAnswer" + where) == rawCodes[last] &&
                                            rawScalar(path, "select easyWrong" + where) == (last ? "Y" : ""));
        // Back to sequential practice over the whole bank, the flags as they were.
        w.cbAutoSetWrong->setChecked(false);
        w.sbtnSXLX->click();
        rawExec(path, "update tb_test set easyWrong='' where easyWrong<>''");
        Session::settle();
        // Every pass wrote twice for the program and twice for each floor.
        if (changes != 6 * passes) {
            throw std::runtime_error("a pass left the bank unchanged");
        }
        if (!stored) {
            throw std::runtime_error("AnswerTest did not store the answer and the flag");
        }
    });
}
BENCHMARK(BM_AnswerTestRightWrong)->Apply(Repeated);

// 4. Numbering the sheet of 902, and one full paint of the sheet as it stands on
// screen: freshly numbered (0) and with every cell answered, right and wrong in turn (1).

void BM_InitGrid902(benchmark::State &state)
{
    guardedRun(state, [&] {
        TFrmMain &w = Session::get().w();
        runAlone(state, summary.line("InitGrid", "InitGrid(902)", {"call"}, {}), [&] { w.InitGrid(902); });
        if (w.sg->RowCount() != 46 || w.sg->Cells(1, 45) != QStringLiteral("902")) {
            throw std::runtime_error("InitGrid did not number the sheet");
        }
    });
}
BENCHMARK(BM_InitGrid902)->Apply(Repeated);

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
        const std::string title =
            std::string(marked ? "Full paint of the marked sheet, " : "Full paint of the sheet, ");
        runAlone(state, summary.line(title, title + size, {"paint"}, {}), [&] {
            viewport->render(&image);
            benchmark::DoNotOptimize(image.constBits());
        });
        state.SetLabel(size + ", " + std::to_string(w.sg->VisibleRowCount()) + " rows");
        if (marked) {
            w.InitGrid(902);
        }
    });
}
BENCHMARK(BM_PaintSheet)->ArgName("marked")->Arg(0)->Arg(1)->Apply(Repeated);

} // namespace
