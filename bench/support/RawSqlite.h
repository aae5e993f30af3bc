#pragma once

// The raw floor the benchmarks measure the program against: plain sqlite3 calls,
// each handle closed on every way out.

#include <QByteArray>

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
    ~RawDb() { sqlite3_close(m_db); }
    RawDb(const RawDb &) = delete;
    RawDb &operator=(const RawDb &) = delete;
    sqlite3 *get() const { return m_db; }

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
    ~RawStatement() { sqlite3_finalize(m_st); }
    RawStatement(const RawStatement &) = delete;
    RawStatement &operator=(const RawStatement &) = delete;
    sqlite3_stmt *get() const { return m_st; }

private:
    sqlite3_stmt *m_st = nullptr;
};
