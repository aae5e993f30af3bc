#include "store/ZufPublic.h"

#include "store/SQLiteHelper.h"
#include "support/TempBank.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <functional>
#include <ostream>

void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace
{

const QString kBank = QStringLiteral("zuf2013.db");

// Rows with every state a question can be in: no answer and no flag as NULL,
// as empty text and as values ("对" and "错" in code page 936).
void makeBank()
{
    QFile file(kBank);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    file.close();
    RawExec(QStringLiteral("begin; create table tb_test(id INTEGER PRIMARY KEY, Answer TEXT, userAnswer TEXT,"
                           " easyWrong TEXT);"
                           "insert into tb_test values(1, 'A', NULL, NULL);"
                           "insert into tb_test values(2, 'B', 'A', 'Y');"
                           "insert into tb_test values(3, 'C', '', '');"
                           "insert into tb_test values(4, cast(x'B6D4' as text), cast(x'B4ED' as text), NULL);"
                           "commit;"));
}

// id:easyWrong:userAnswer for every row, "~" for NULL, the answer in hex.
QByteArray state()
{
    return RawScalar(QStringLiteral("select group_concat(id||':'||ifnull(easyWrong,'~')||':'||"
                                    "case when userAnswer is null then '~' else hex(userAnswer) end, ' ') from (select "
                                    "* from tb_test order by id)"));
}

const char *const kInitial = "1:~:~ 2:Y:41 3:: 4:~:B4ED";

// Collects SQLite's error log, which quotes the whole SQL text of a statement
// that fails to prepare: what a routine really sent, blanks and all.
class SqliteLog
{
  public:
    SqliteLog()
    {
        configure(&SqliteLog::record, this);
    }
    ~SqliteLog()
    {
        configure(nullptr, nullptr);
    }
    SqliteLog(const SqliteLog &) = delete;
    SqliteLog &operator=(const SqliteLog &) = delete;

    // The SQL texts of the statements that failed, in order.
    QStringList statements() const
    {
        QStringList texts;
        for (const QString &line : m_lines) {
            const qsizetype start = line.indexOf(QStringLiteral(" in \""));
            if (start >= 0 && line.endsWith(QLatin1Char('"'))) {
                texts << line.mid(start + 5, line.size() - start - 6);
            }
        }
        return texts;
    }

  private:
    static void configure(void (*callback)(void *, int, const char *), void *context)
    {
        // The log can only be set while SQLite is shut down; no connection is open here.
        sqlite3_shutdown();
        sqlite3_config(SQLITE_CONFIG_LOG, callback, context);
        sqlite3_initialize();
    }
    static void record(void *context, int, const char *message)
    {
        static_cast<SqliteLog *>(context)->m_lines << QString::fromUtf8(message);
    }
    QStringList m_lines;
};

class StateTest : public ::testing::Test
{
  protected:
    TempDir dir;
};

} // namespace

// On a bank without the table every statement fails to prepare, and SQLite's
// log shows the texts exactly as the routines sent them.
TEST_F(StateTest, RoutinesSendTheirStatementsExactly)
{
    struct Case {
        std::function<void()> call;
        const char *sent; // nullptr: nothing is sent at all
    };
    const Case cases[] = {
        {[] { SetEasyWrong(QStringLiteral("1")); }, "update tb_test set easyWrong='Y' where  id=1"},
        {[] { SetEasyWrong(QStringLiteral("902")); }, "update tb_test set easyWrong='Y' where  id=902"},
        {[] { ClearEasyWrong(QStringLiteral("37")); }, "update tb_test set easyWrong='' where  id=37"},
        {[] { ClearEasyWrong(QStringLiteral("902")); }, "update tb_test set easyWrong='' where  id=902"},
        {[] { ClearUserAnswers(); }, "update tb_test  set userAnswer='' where userAnswer<>''"},
        // not plain decimal ids
        {[] { SetEasyWrong(QStringLiteral("1 or 1=1")); }, nullptr},
        {[] { ClearEasyWrong(QString()); }, nullptr},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sent ? c.sent : "nothing");
        SqliteLog log;
        EXPECT_NO_THROW(c.call());
        EXPECT_EQ(log.statements(), c.sent ? QStringList{QString::fromLatin1(c.sent)} : QStringList());
    }
    // the missing bank was created, empty, by the first request
    EXPECT_EQ(QFileInfo(dir.file(kBank)).size(), 0);
}

TEST_F(StateTest, RoutinesOnQuestionsAndIds)
{
    struct Case {
        const char *what;
        std::function<void()> call;
        const char *after;
    };
    const Case cases[] = {
        {"set, not yet in the set", [] { SetEasyWrong(QStringLiteral("1")); }, "1:Y:~ 2:Y:41 3:: 4:~:B4ED"},
        {"set, empty flag", [] { SetEasyWrong(QStringLiteral("3")); }, "1:~:~ 2:Y:41 3:Y: 4:~:B4ED"},
        {"set, already in the set", [] { SetEasyWrong(QStringLiteral("2")); }, kInitial},
        {"set, no such question", [] { SetEasyWrong(QStringLiteral("903")); }, kInitial},
        {"set, empty id", [] { SetEasyWrong(QString()); }, kInitial},
        {"set, id with a condition", [] { SetEasyWrong(QStringLiteral("1 or 1=1")); }, kInitial},
        {"set, id with a second statement", [] { SetEasyWrong(QStringLiteral("1; delete from tb_test")); }, kInitial},
        {"set, negative id", [] { SetEasyWrong(QStringLiteral("-1")); }, kInitial},
        // "where  id=id" would hold for every row
        {"set, a column name as id", [] { SetEasyWrong(QStringLiteral("id")); }, kInitial},
        {"clear, in the set", [] { ClearEasyWrong(QStringLiteral("2")); }, "1:~:~ 2::41 3:: 4:~:B4ED"},
        // NULL becomes empty: both mean outside the set
        {"clear, outside the set", [] { ClearEasyWrong(QStringLiteral("1")); }, "1::~ 2:Y:41 3:: 4:~:B4ED"},
        {"clear, no such question", [] { ClearEasyWrong(QStringLiteral("903")); }, kInitial},
        {"clear, empty id", [] { ClearEasyWrong(QString()); }, kInitial},
        {"clear, id with a condition", [] { ClearEasyWrong(QStringLiteral("2 or 1=1")); }, kInitial},
        {"clear answers", [] { ClearUserAnswers(); }, "1:~:~ 2:Y: 3:: 4:~:"},
        {"clear answers twice",
         [] {
             ClearUserAnswers();
             ClearUserAnswers();
         },
         "1:~:~ 2:Y: 3:: 4:~:"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        makeBank();
        ASSERT_EQ(state(), kInitial);
        EXPECT_NO_THROW(c.call());
        EXPECT_EQ(state(), QByteArray(c.after));
        ASSERT_TRUE(QFile::remove(kBank));
    }
}

// The set leaves only question by question; a later run of the program finds it.
TEST_F(StateTest, WrongQuestionSetLastsAndClearingAnswersLeavesIt)
{
    makeBank();
    SetEasyWrong(QStringLiteral("4"));
    ClearUserAnswers();
    EXPECT_EQ(state(), "1:~:~ 2:Y: 3:: 4:Y:");
    const auto table = QueryTable(QStringLiteral("select id from tb_test where easyWrong='Y' order by id"));
    ASSERT_EQ(table->Count(), 2);
    EXPECT_EQ(table->FieldAsString(0), QStringLiteral("2"));
    table->Next();
    EXPECT_EQ(table->FieldAsString(0), QStringLiteral("4"));
}

TEST_F(StateTest, BankThatCannotBeOpenedReachesTheCaller)
{
    ASSERT_TRUE(QDir().mkdir(dir.file(kBank)));
    const QString expected = QStringLiteral("Failed to open database \"") + QFile::decodeName(GetDefaultDBPath()) +
                             QStringLiteral("\" : it is a folder, not a regular file");
    const std::function<void()> calls[] = {
        [] { SetEasyWrong(QStringLiteral("1")); },
        [] { ClearEasyWrong(QStringLiteral("1")); },
        [] { ClearUserAnswers(); },
    };
    for (const auto &call : calls) {
        try {
            call();
            ADD_FAILURE() << "no exception";
        } catch (const ESQLiteException &e) {
            EXPECT_EQ(e.message(), expected);
        }
    }
}
