#pragma once

// The floors the benchmarks measure the program against: plain sqlite3 calls, each
// handle closed on every way out. Two of them for every learner action:
// - the raw floor opens the bank for the request, as the program does, prepares the
//   statement, steps it and closes;
// - the one-connection floor keeps one connection open and each statement prepared
//   once, binding the values of every request, so the cost of the per-request
//   open stays visible beside it.
// Reading a question reads every column the way the program must, and decodes the
// JPEG of a picture question once.

#include <QBuffer>
#include <QByteArray>
#include <QImage>
#include <QImageReader>

#include <benchmark/benchmark.h>
#include <sqlite3.h>

#include <stdexcept>

// One raw sqlite3 call that must succeed; the floor is only a floor when it did the work.
inline void check(sqlite3 *db, int rc, int expected = SQLITE_OK)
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
        if (sqlite3_open_v2(path.constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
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

inline QByteArray selectSQL(int id)
{
    return "select * from tb_test where id= " + QByteArray::number(id);
}

// Steps a question query to its end, reading every column of its one row, and
// decodes the row's picture when it is a picture question and decoding is asked for
// (a query alone hands the bytes on undecoded).
enum class Decode { Picture, Nothing };
inline void readQuestion(sqlite3 *db, sqlite3_stmt *st, Decode decode = Decode::Picture)
{
    bool picture = false;
    QByteArray pic;
    int rows = 0;
    int rc = SQLITE_ROW;
    while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        ++rows;
        const int columns = sqlite3_column_count(st);
        for (int c = 0; c < columns; ++c) {
            switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER: {
                const auto value = sqlite3_column_int64(st, c);
                if (qstrcmp(sqlite3_column_name(st, c), "testCategory") == 0) {
                    picture = value != 1;
                }
                benchmark::DoNotOptimize(value);
                break;
            }
            case SQLITE_FLOAT:
                benchmark::DoNotOptimize(sqlite3_column_double(st, c));
                break;
            case SQLITE_TEXT:
                benchmark::DoNotOptimize(sqlite3_column_text(st, c));
                benchmark::DoNotOptimize(sqlite3_column_bytes(st, c));
                break;
            case SQLITE_BLOB: {
                const char *bytes = static_cast<const char *>(sqlite3_column_blob(st, c));
                const int size = sqlite3_column_bytes(st, c);
                if (qstrcmp(sqlite3_column_name(st, c), "pic") == 0) {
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
        if (decode == Decode::Picture && picture && !pic.isEmpty()) {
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
    check(db, rc, SQLITE_DONE);
    if (rows != 1) {
        throw std::runtime_error("the question row is missing");
    }
}

// The raw floor of showing one question.
inline void rawShow(const QByteArray &path, int id)
{
    RawDb db(path);
    RawStatement st(db.get(), selectSQL(id));
    readQuestion(db.get(), st.get());
}

// One statement on a fresh connection, as the program runs each of its writes.
inline void rawExec(const QByteArray &path, const QByteArray &sql)
{
    RawDb db(path);
    check(db.get(), sqlite3_exec(db.get(), sql.constData(), nullptr, nullptr, nullptr));
}

// The raw floor of storing one answer: the one UPDATE on a fresh connection.
inline void rawAnswer(const QByteArray &path, const QByteArray &code, int id)
{
    rawExec(path, "update tb_test set userAnswer='" + code + "' where id=" + QByteArray::number(id));
}

// The raw floor of setting (wrong) or clearing a question's wrong-question flag.
inline void rawFlag(const QByteArray &path, bool wrong, int id)
{
    rawExec(path, QByteArray("update tb_test set easyWrong='") + (wrong ? "Y" : "") +
                      "' where  id=" + QByteArray::number(id));
}

// The one-connection floor: one open connection, each statement prepared once.
class OneConnection
{
  public:
    explicit OneConnection(const QByteArray &path)
        : m_db(path), m_select(m_db.get(), "select * from tb_test where id= ?"),
          m_answer(m_db.get(), "update tb_test set userAnswer=? where id=?"),
          m_flag(m_db.get(), "update tb_test set easyWrong=? where id=?")
    {
    }

    void show(int id)
    {
        sqlite3_stmt *st = m_select.get();
        check(m_db.get(), sqlite3_bind_int(st, 1, id));
        try {
            readQuestion(m_db.get(), st);
        } catch (...) {
            sqlite3_reset(st);
            throw;
        }
        sqlite3_reset(st);
    }

    void answer(const QByteArray &code, int id)
    {
        update(m_answer.get(), code, id);
    }

    void flag(bool wrong, int id)
    {
        update(m_flag.get(), wrong ? QByteArray("Y") : QByteArray(""), id);
    }

  private:
    void update(sqlite3_stmt *st, const QByteArray &value, int id)
    {
        check(m_db.get(), sqlite3_bind_text(st, 1, value.constData(), static_cast<int>(value.size()), SQLITE_STATIC));
        check(m_db.get(), sqlite3_bind_int(st, 2, id));
        const int rc = sqlite3_step(st);
        sqlite3_reset(st);
        check(m_db.get(), rc, SQLITE_DONE);
    }

    RawDb m_db;
    RawStatement m_select;
    RawStatement m_answer;
    RawStatement m_flag;
};
