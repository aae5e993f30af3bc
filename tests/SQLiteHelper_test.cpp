#include "store/SQLiteHelper.h"

#include "platform/AnsiText.h"
#include "platform/Application.h"
#include "store/SQLiteTable.h"
#include "support/Modal.h"
#include "support/TempBank.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>
#include <sqlite3.h>

#include <atomic>
#include <chrono>
#include <cstdio>
#include <functional>
#include <future>
#include <ostream>
#include <thread>

#include <grp.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

void PrintTo(const QString &text, std::ostream *os)
{
    *os << '"' << text.toStdString() << '"';
}

namespace
{

const QString kBank = QStringLiteral("zuf2013.db");

// A picture-sized blob with every byte value in it, zeros included, so a copy
// that stops at a NUL or mangles high bytes shows.
QByteArray pictureBytes(int size)
{
    QByteArray bytes(size, '\0');
    quint32 state = 2013;
    for (int i = 0; i < size; ++i) {
        state = state * 1103515245u + 12345u;
        bytes[i] = static_cast<char>(i < 256 ? i : static_cast<int>(state >> 16));
    }
    return bytes;
}

enum class Pic { Null, Empty, Bytes };

// One fixture row; nullptr is a NULL text.
struct FixtureRow {
    int id;
    int testType;
    int testCategory;
    int bigCategory;
    const char *question;
    const char *optionA;
    const char *optionB;
    const char *optionC;
    const char *optionD;
    const char *answer;
    const char *userAnswer;
    const char *easyWrong;
    const char *frequency;
    Pic pic;
    const char *picName;
};

const FixtureRow kRows[] = {
    {1, 1, 1, 1, "驾驶机动车在道路上违反道路交通安全法的行为，属于什么行为？", "违章行为", "违法行为", "过失行为",
     "违规行为", "B", nullptr, nullptr, "出现3次", Pic::Null, nullptr},
    {2, 2, 2, 2, "这个标志表示前方路口禁止左转弯。", "", "", "", "", "对", "", "", "", Pic::Bytes, "2"},
    {3, 2, 2, 3, "夜间会车时应关闭远光灯。", nullptr, nullptr, nullptr, nullptr, "错", "对", "Y", nullptr, Pic::Empty,
     ""},
    {4, 1, 1, 4, "机动车驾驶人违法驾驶造成重大交通事故构成犯罪的，依法追究什么责任？", "刑事责任", "民事责任",
     "经济责任", "直接责任", "A", "A", "", "出现1次", Pic::Null, nullptr},
};

const QByteArray &picture()
{
    static const QByteArray bytes = pictureBytes(40000);
    return bytes;
}

// The raw sqlite3 API on a file in the current directory, creating it if asked;
// it stands beside the code under test and writes the bank as another program would.
class RawBank
{
  public:
    explicit RawBank(const QString &name = kBank)
    {
        if (sqlite3_open_v2(name.toUtf8().constData(), &m_db, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr) !=
            SQLITE_OK) {
            ADD_FAILURE() << "cannot open " << name.toStdString();
        }
    }
    ~RawBank()
    {
        sqlite3_close(m_db);
    }
    RawBank(const RawBank &) = delete;
    RawBank &operator=(const RawBank &) = delete;

    void exec(const char *sql)
    {
        char *error = nullptr;
        if (sqlite3_exec(m_db, sql, nullptr, nullptr, &error) != SQLITE_OK) {
            ADD_FAILURE() << sql << ": " << (error ? error : "?");
        }
        sqlite3_free(error);
    }
    sqlite3 *db() const
    {
        return m_db;
    }

  private:
    sqlite3 *m_db = nullptr;
};

// Text goes in as code page 936 bytes, the way the bank keeps it.
void bindText(sqlite3_stmt *st, int index, const char *utf8)
{
    if (!utf8) {
        sqlite3_bind_null(st, index);
        return;
    }
    const QByteArray ansi = toAnsi(QString::fromUtf8(utf8));
    sqlite3_bind_text(st, index, ansi.constData(), static_cast<int>(ansi.size()), SQLITE_TRANSIENT);
}

void makeBank(const QString &name = kBank)
{
    RawBank bank(name);
    bank.exec("create table tb_test(id INTEGER PRIMARY KEY, testType INTEGER, testCategory INTEGER,"
              " bigCategory INTEGER, question TEXT, optionA TEXT, optionB TEXT, optionC TEXT, optionD TEXT,"
              " Answer TEXT, userAnswer TEXT, easyWrong TEXT, frequency TEXT, pic BLOB, picName TEXT)");
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(
        sqlite3_prepare_v2(bank.db(), "insert into tb_test values(?,?,?,?,?,?,?,?,?,?,?,?,?,?,?)", -1, &st, nullptr),
        SQLITE_OK);
    for (const FixtureRow &row : kRows) {
        sqlite3_bind_int(st, 1, row.id);
        sqlite3_bind_int(st, 2, row.testType);
        sqlite3_bind_int(st, 3, row.testCategory);
        sqlite3_bind_int(st, 4, row.bigCategory);
        const char *texts[] = {row.question, row.optionA,    row.optionB,   row.optionC,  row.optionD,
                               row.answer,   row.userAnswer, row.easyWrong, row.frequency};
        for (int i = 0; i < 9; ++i) {
            bindText(st, 5 + i, texts[i]);
        }
        switch (row.pic) {
        case Pic::Null:
            sqlite3_bind_null(st, 14);
            break;
        case Pic::Empty:
            sqlite3_bind_zeroblob(st, 14, 0);
            break;
        case Pic::Bytes:
            sqlite3_bind_blob(st, 14, picture().constData(), static_cast<int>(picture().size()), SQLITE_STATIC);
            break;
        }
        bindText(st, 15, row.picName);
        EXPECT_EQ(sqlite3_step(st), SQLITE_DONE);
        sqlite3_reset(st);
    }
    sqlite3_finalize(st);
}

// Everything the bank holds, value by value, to see that a failed statement changed nothing.
QByteArray dumpBank()
{
    return RawScalar(QStringLiteral(
        "select group_concat(quote(id)||quote(testType)||quote(testCategory)||quote(bigCategory)||quote(question)"
        "||quote(optionA)||quote(optionB)||quote(optionC)||quote(optionD)||quote(Answer)||quote(userAnswer)"
        "||quote(easyWrong)||quote(frequency)||quote(pic)||quote(picName), ';') from (select * from tb_test order by "
        "id)"));
}

QString u8(const char *text)
{
    return QString::fromUtf8(text);
}

// The message of the ESQLiteException that the call raises.
QString messageOf(const std::function<void()> &call)
{
    try {
        call();
    } catch (const ESQLiteException &e) {
        return e.message();
    }
    return QStringLiteral("<no exception>");
}

QString composite(const QString &lead, int code, const QString &codeText, const QString &sql, const QString &reason)
{
    return lead + QStringLiteral(".\rError [%1]: %2.\r\"").arg(code).arg(codeText) + sql + QStringLiteral("\": ") +
           reason;
}

int openFiles()
{
    return static_cast<int>(QDir(QStringLiteral("/proc/self/fd")).entryList(QDir::Files | QDir::System).size());
}

class BankTest : public ::testing::Test
{
  protected:
    void SetUp() override
    {
        makeBank();
    }
    QString field(const TSQLiteTable &table, const char *column) const
    {
        return table.FieldAsString(table.FieldIndex(QString::fromLatin1(column)));
    }
    TempDir dir;
};

class EmptyDirTest : public ::testing::Test
{
  protected:
    TempDir dir;
};

} // namespace

// ------------------------------------------------------------------ bank path

TEST_F(EmptyDirTest, PathIsTheCurrentDirectoryThenTheFileName)
{
    EXPECT_EQ(DBName, QStringLiteral("zuf2013.db"));
    EXPECT_EQ(GetDefaultDBPath(), QFile::encodeName(QDir::currentPath()) + "/zuf2013.db");
    EXPECT_EQ(GetDBPath(QStringLiteral("other.db")), QFile::encodeName(QDir::currentPath()) + "/other.db");
    ASSERT_TRUE(QDir::setCurrent(QStringLiteral("/")));
    EXPECT_EQ(GetDefaultDBPath(), QByteArray("//zuf2013.db"));
}

// A folder named on the original platform: its name is code page 936 bytes, not
// UTF-8. The bank in it opens, reads and takes answers.
TEST_F(EmptyDirTest, DirectoryNamedInCodePage936HoldsTheBank)
{
    const QByteArray parent = QFile::encodeName(dir.path());
    const QByteArray folder = parent + '/' + toAnsi(u8("驾考题库"));
    ASSERT_FALSE(QString::fromUtf8(folder).toUtf8() == folder) << "the name must not be valid UTF-8";
    ASSERT_EQ(mkdir(folder.constData(), 0700), 0);
    ASSERT_EQ(chdir(folder.constData()), 0);
    struct Cleanup {
        QByteArray parent, folder;
        ~Cleanup()
        {
            // QTemporaryDir cannot remove a name it cannot spell.
            if (chdir(parent.constData()) == 0) {
                unlink((folder + "/zuf2013.db").constData());
                rmdir(folder.constData());
            }
        }
    } cleanup{parent, folder};
    makeBank();

    EXPECT_EQ(GetDefaultDBPath(), folder + "/zuf2013.db");
    EXPECT_EQ(QueryTable(QStringLiteral("select Answer from tb_test where id=2"))->FieldAsString(0), u8("对"));
    EXPECT_TRUE(RunSQL(QStringLiteral("update tb_test set userAnswer='A' where id=1")));
    EXPECT_EQ(RawScalar(QStringLiteral("select userAnswer from tb_test where id=1")), "A");
}

// With its current directory deleted the process has no place for the bank: the
// request says so, and no bank appears at the root or anywhere else.
TEST_F(EmptyDirTest, DeletedCurrentDirectoryIsAClearErrorAndCreatesNothing)
{
    const QString gone = dir.file(QStringLiteral("gone"));
    ASSERT_TRUE(QDir().mkdir(gone));
    ASSERT_TRUE(QDir::setCurrent(gone));
    ASSERT_EQ(rmdir(QFile::encodeName(gone).constData()), 0);
    const bool rootHadBank = QFileInfo::exists(QStringLiteral("/zuf2013.db"));

    const QString expected =
        QStringLiteral("Failed to open database \"zuf2013.db\" : the current directory has been deleted");
    EXPECT_EQ(messageOf([] { QueryTable(QStringLiteral("select * from tb_test")); }), expected);
    EXPECT_EQ(messageOf([] { RunSQL(QStringLiteral("update tb_test set easyWrong='Y' where id=1")); }), expected);
    EXPECT_EQ(messageOf([] { GetDefaultDBPath(); }), expected);

    EXPECT_EQ(QFileInfo::exists(QStringLiteral("/zuf2013.db")), rootHadBank);
    if (!rootHadBank) {
        QFile::remove(QStringLiteral("/zuf2013.db"));
    }
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden), QStringList());
}

TEST(PlainId, OnlyDecimalDigits)
{
    struct Case {
        QString id;
        bool plain;
    };
    const Case cases[] = {
        {QStringLiteral("1"), true},         {QStringLiteral("902"), true},
        {QStringLiteral("0"), true},         {QString(), false},
        {QStringLiteral(" 1"), false},       {QStringLiteral("1 "), false},
        {QStringLiteral("-1"), false},       {QStringLiteral("+1"), false},
        {QStringLiteral("1.0"), false},      {QStringLiteral("1e3"), false},
        {QStringLiteral("0x1F"), false},     {QStringLiteral("id"), false},
        {QStringLiteral("1 or 1=1"), false}, {QStringLiteral("1;"), false},
        {QString::fromUtf8("１"), false}, // full-width digit
        {QString::fromUtf8("٣"), false},  // Arabic-Indic digit
    };
    for (const Case &c : cases) {
        EXPECT_EQ(IsPlainId(c.id), c.plain) << c.id.toStdString();
    }
}

TEST_F(EmptyDirTest, EachRequestUsesTheBankOfTheCurrentDirectory)
{
    const QString first = dir.file(QStringLiteral("first"));
    const QString second = dir.file(QStringLiteral("second"));
    ASSERT_TRUE(QDir().mkdir(first));
    ASSERT_TRUE(QDir().mkdir(second));
    ASSERT_TRUE(QDir::setCurrent(first));
    makeBank();
    ASSERT_TRUE(QDir::setCurrent(second));
    makeBank();
    RawExec(QStringLiteral("update tb_test set frequency='second' where id=1"));

    ASSERT_TRUE(QDir::setCurrent(first));
    EXPECT_EQ(QueryTable(QStringLiteral("select frequency from tb_test where id=1"))->FieldAsString(0), u8("出现3次"));
    ASSERT_TRUE(QDir::setCurrent(second));
    EXPECT_EQ(QueryTable(QStringLiteral("select frequency from tb_test where id=1"))->FieldAsString(0),
              QStringLiteral("second"));
    EXPECT_TRUE(RunSQL(QStringLiteral("update tb_test set easyWrong='Y' where id=1")));
    EXPECT_EQ(RawScalar(QStringLiteral("select easyWrong from tb_test where id=1")), "Y");
    ASSERT_TRUE(QDir::setCurrent(first));
    EXPECT_EQ(RawScalar(QStringLiteral("select easyWrong from tb_test where id=1")), "<null>");
}

TEST_F(EmptyDirTest, DirectoryWithChineseNameHoldsTheBank)
{
    const QString name = dir.file(QString::fromUtf8("驾考 题库"));
    ASSERT_TRUE(QDir().mkdir(name));
    ASSERT_TRUE(QDir::setCurrent(name));
    makeBank();
    EXPECT_EQ(QueryTable(QStringLiteral("select Answer from tb_test where id=2"))->FieldAsString(0), u8("对"));
    EXPECT_TRUE(RunSQL(QStringLiteral("update tb_test set userAnswer='A' where id=1")));
    EXPECT_EQ(RawScalar(QStringLiteral("select userAnswer from tb_test where id=1")), "A");
    EXPECT_EQ(QDir(name).entryList(QDir::Files), QStringList{kBank});
}

// ------------------------------------------------------------ missing / unopenable

TEST_F(EmptyDirTest, MissingBankIsCreatedEmptyAndEveryRequestFails)
{
    const QString sql = QStringLiteral("select * from tb_test where id=1");
    EXPECT_EQ(messageOf([&] { QueryTable(sql); }),
              QStringLiteral("Error executing SQL.\rError [1]: SQL error or missing database.\r"
                             "\"select * from tb_test where id=1\": no such table: tb_test"));
    const QFileInfo bank(dir.file(kBank));
    ASSERT_TRUE(bank.exists());
    EXPECT_TRUE(bank.isFile());
    EXPECT_EQ(bank.size(), 0);

    bool result = true;
    EXPECT_NO_THROW(result = RunSQL(QStringLiteral("update tb_test set easyWrong='Y' where id=1")));
    EXPECT_FALSE(result);
    EXPECT_EQ(QFileInfo(dir.file(kBank)).size(), 0);
}

TEST_F(EmptyDirTest, BankThatCannotBeOpenedRaisesFromQueriesAndStatements)
{
    // A link into a folder that does not exist: nothing there to open or create.
    ASSERT_TRUE(QFile::link(dir.file(QStringLiteral("no-such-folder/zuf2013.db")), dir.file(kBank)));
    const QString expected = QStringLiteral("Failed to open database \"") + QFile::decodeName(GetDefaultDBPath()) +
                             QStringLiteral("\" : unable to open database file");
    EXPECT_EQ(messageOf([] { QueryTable(QStringLiteral("select * from tb_test")); }), expected);
    EXPECT_EQ(messageOf([] { RunSQL(QStringLiteral("update tb_test set easyWrong='Y' where id=1")); }), expected);
    EXPECT_EQ(messageOf([] { TSQLiteDatabase db(GetDefaultDBPath()); }), expected);
}

namespace
{

int inUnprivilegedChild(const std::function<int()> &checks);

} // namespace

// Whatever stands in the bank's place that is not a regular file is refused at
// once, before SQLite opens anything, for root and for a user who may only read
// it: SQLite's blocking open of a FIFO would otherwise never return.
TEST_F(EmptyDirTest, BankThatIsNoRegularFileIsRefusedAtOnceForAnyone)
{
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                      QFile::ExeOther));
    const QByteArray bank = QFile::encodeName(dir.file(kBank));
    const QByteArray journal = bank + "-journal";
    const struct {
        const char *name;
        std::function<bool()> make;
        QString expected;
    } cases[] = {
        {"a FIFO", [&] { return mkfifo(bank.constData(), 0444) == 0; }, QStringLiteral("it is a FIFO (named pipe)")},
        {"a link to a device", [&] { return symlink("/dev/null", bank.constData()) == 0; },
         QStringLiteral("it is a device")},
        {"a folder", [&] { return mkdir(bank.constData(), 0755) == 0; }, QStringLiteral("it is a folder")},
        {"a bank with a FIFO for its journal",
         [&] {
             makeBank();
             return chmod(bank.constData(), 0644) == 0 && mkfifo(journal.constData(), 0444) == 0;
         },
         QFile::decodeName(journal) + QStringLiteral(" is a FIFO (named pipe)")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        ASSERT_TRUE(c.make());
        const QString expected = QStringLiteral("Failed to open database \"") + QFile::decodeName(bank) +
                                 QStringLiteral("\" : ") + c.expected + QStringLiteral(", not a regular file");
        const auto refused = [&expected] {
            // A blocking open ends the child here rather than the test run.
            alarm(10);
            int bits = 0;
            if (messageOf([] { QueryTable(QStringLiteral("select * from tb_test")); }) != expected) {
                bits |= 1;
            }
            if (messageOf([] { RunSQL(QStringLiteral("update tb_test  set userAnswer='' where userAnswer<>''")); }) !=
                expected) {
                bits |= 2;
            }
            return bits;
        };
        EXPECT_EQ(inUnprivilegedChild(refused), 0);
        if (!HasFailure()) {
            EXPECT_EQ(refused(), 0) << "as " << geteuid();
            alarm(0);
        }
        QFile::remove(QFile::decodeName(journal));
        QFile::remove(QFile::decodeName(bank));
        QDir().rmdir(QFile::decodeName(bank));
    }
}

TEST_F(EmptyDirTest, FileThatIsNotABank)
{
    QFile file(dir.file(kBank));
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    const QByteArray garbage = QByteArray("not a bank, just text").repeated(200);
    file.write(garbage);
    file.close();
    EXPECT_EQ(messageOf([] { QueryTable(QStringLiteral("select * from tb_test")); }),
              composite(QStringLiteral("Error executing SQL"), 26,
                        QStringLiteral("File opened that is not a database file"),
                        QStringLiteral("select * from tb_test"), QStringLiteral("file is not a database")));
    bool result = true;
    EXPECT_NO_THROW(result = RunSQL(QStringLiteral("update tb_test set easyWrong='Y' where id=1")));
    EXPECT_FALSE(result);
    ASSERT_TRUE(file.open(QIODevice::ReadOnly));
    EXPECT_EQ(file.readAll(), garbage);
}

// ------------------------------------------------------------------ queries

TEST_F(BankTest, QueryReadsEveryColumnOfAQuestionRowAsText)
{
    struct Expect {
        int id;
        const char *column;
        const char *text;
    };
    const Expect cases[] = {
        {1, "id", "1"},
        {1, "testType", "1"},
        {1, "testCategory", "1"},
        {1, "bigCategory", "1"},
        {1, "question", "驾驶机动车在道路上违反道路交通安全法的行为，属于什么行为？"},
        {1, "optionA", "违章行为"},
        {1, "optionD", "违规行为"},
        {1, "Answer", "B"},
        {1, "userAnswer", ""}, // NULL
        {1, "easyWrong", ""},  // NULL
        {1, "frequency", "出现3次"},
        {1, "picName", ""}, // NULL
        {2, "id", "2"},
        {2, "testType", "2"},
        {2, "bigCategory", "2"},
        {2, "Answer", "对"},
        {2, "userAnswer", ""}, // empty text
        {2, "easyWrong", ""},  // empty text
        {2, "optionA", ""},
        {2, "picName", "2"},
        {3, "Answer", "错"},
        {3, "userAnswer", "对"},
        {3, "easyWrong", "Y"},
        {3, "frequency", ""},
        {4, "bigCategory", "4"},
    };
    for (const Expect &c : cases) {
        SCOPED_TRACE(std::string("id ") + std::to_string(c.id) + " column " + c.column);
        const auto table = QueryTable(QStringLiteral("select * from tb_test where id=%1").arg(c.id));
        ASSERT_EQ(table->Count(), 1);
        ASSERT_FALSE(table->Eof());
        EXPECT_EQ(field(*table, c.column), u8(c.text));
    }
}

TEST_F(BankTest, RowsComeInNaturalOrderAndNextStopsPastTheLast)
{
    const auto table = QueryTable(QStringLiteral("select id, question from tb_test"));
    EXPECT_EQ(table->Count(), 4);
    EXPECT_EQ(table->RowCount(), 4);
    QStringList ids;
    for (; !table->Eof(); table->Next()) {
        ids << table->FieldAsString(0);
    }
    EXPECT_EQ(ids, (QStringList{QStringLiteral("1"), QStringLiteral("2"), QStringLiteral("3"), QStringLiteral("4")}));
    table->Next();
    EXPECT_TRUE(table->Eof());
    EXPECT_EQ(table->Count(), 4);
    EXPECT_EQ(messageOf([&] { table->FieldAsString(0); }), QStringLiteral("Table is at End of File"));
    EXPECT_EQ(messageOf([&] { table->FieldAsString(1); }), QStringLiteral("Table is at End of File"));
}

TEST_F(BankTest, QueryWithoutRows)
{
    const auto table = QueryTable(QStringLiteral("select * from tb_test where id=903"));
    EXPECT_EQ(table->Count(), 0);
    EXPECT_EQ(table->RowCount(), 0);
    EXPECT_TRUE(table->Eof());
    table->Next();
    EXPECT_TRUE(table->Eof());
    EXPECT_EQ(messageOf([&] { table->FieldIndex(QStringLiteral("rowCount")); }),
              QStringLiteral("Field rowCount Not found. Empty dataset"));
    EXPECT_EQ(messageOf([&] { table->FieldAsString(0); }), QStringLiteral("Table is at End of File"));
}

TEST_F(BankTest, FieldIndexIgnoresCase)
{
    struct Case {
        const char *sql;
        const char *name;
        int index;
        const char *value;
    };
    const Case cases[] = {
        {"select count(*) as rowcount from tb_test where testType=2", "rowCount", 0, "2"},
        {"select count(id) as RowCount from tb_test", "ROWCOUNT", 0, "4"},
        {"select id from tb_test where id=3", "ID", 0, "3"},
        {"select * from tb_test where id=3", "answer", 9, "错"},
        {"select * from tb_test where id=3", "EASYWRONG", 11, "Y"},
        {"select * from tb_test where id=2", "PicName", 14, "2"},
        // the first of two columns of the same name
        {"select optionA as x, optionB as X from tb_test where id=1", "x", 0, "违章行为"},
        {"select question as 题目 from tb_test where id=2", "题目", 0, "这个标志表示前方路口禁止左转弯。"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.sql) + " / " + c.name);
        const auto table = QueryTable(u8(c.sql));
        const int index = table->FieldIndex(u8(c.name));
        EXPECT_EQ(index, c.index);
        EXPECT_EQ(table->FieldAsString(index), u8(c.value));
    }
}

TEST_F(BankTest, NumbersReadAsText)
{
    const auto table = QueryTable(QStringLiteral(
        "select id, -5 as negative, 9007199254740993 as big, 2.5 as real, id*1.0 as whole from tb_test where id=4"));
    EXPECT_EQ(table->FieldAsString(0), QStringLiteral("4"));
    EXPECT_EQ(table->FieldAsString(1), QStringLiteral("-5"));
    // beyond a double's precision: only a 64-bit integer keeps the last digit
    EXPECT_EQ(table->FieldAsString(2), QStringLiteral("9007199254740993"));
    EXPECT_EQ(table->FieldAsString(3), QStringLiteral("2.5"));
    EXPECT_EQ(table->FieldAsString(4), QStringLiteral("4"));
}

TEST_F(BankTest, PicturesAreHandedOutAsStreamsAtTheirEnd)
{
    struct Case {
        int id;
        bool stream;
    };
    const Case cases[] = {{1, false}, {2, true}, {3, false}, {4, false}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        for (const char *sql : {"select * from tb_test where id=%1", "select pic from tb_test where id=%1"}) {
            const auto table = QueryTable(QString::fromLatin1(sql).arg(c.id));
            const int pic = table->FieldIndex(QStringLiteral("pic"));
            TMemoryStream *stream = table->FieldAsBlob(pic);
            if (!c.stream) {
                EXPECT_EQ(stream, nullptr);
                continue;
            }
            ASSERT_NE(stream, nullptr);
            EXPECT_EQ(stream->size(), picture().size());
            EXPECT_EQ(stream->pos(), picture().size());
            EXPECT_TRUE(stream->readAll().isEmpty());
            ASSERT_TRUE(stream->seek(0));
            EXPECT_EQ(stream->readAll(), picture());
            // asked again, the same stream comes back at its end
            ASSERT_TRUE(stream->seek(100));
            EXPECT_EQ(table->FieldAsBlob(pic), stream);
            EXPECT_EQ(stream->pos(), picture().size());
        }
    }
}

TEST_F(BankTest, FieldErrors)
{
    struct Case {
        const char *sql;
        std::function<void(TSQLiteTable &)> call;
        const char *message;
    };
    const Case cases[] = {
        {"select id from tb_test where id=1", [](TSQLiteTable &t) { t.FieldIndex(QStringLiteral("idx")); },
         "Field not found in dataset: idx"},
        {"select * from tb_test where id=1", [](TSQLiteTable &t) { t.FieldIndex(QStringLiteral("picture")); },
         "Field not found in dataset: picture"},
        {"select * from tb_test where id=2", [](TSQLiteTable &t) { t.FieldAsBlob(t.FieldIndex(u8("question"))); },
         "Not a Blob field"},
        {"select * from tb_test where id=2", [](TSQLiteTable &t) { t.FieldAsBlob(t.FieldIndex(u8("id"))); },
         "Not a Blob field"},
        {"select * from tb_test where id=2",
         [](TSQLiteTable &t) {
             const int pic = t.FieldIndex(u8("pic"));
             t.Next();
             t.FieldAsBlob(pic);
         },
         "Table is at End of File"},
        {"select count(*) from tb_test", [](TSQLiteTable &t) { t.FieldAsBlob(0); }, "Not a Blob field"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        const auto table = QueryTable(u8(c.sql));
        EXPECT_EQ(messageOf([&] { c.call(*table); }), u8(c.message));
    }
}

TEST_F(BankTest, ResultTableOutlivesItsConnection)
{
    const int before = openFiles();
    const auto table = QueryTable(QStringLiteral("select * from tb_test order by id"));
    EXPECT_EQ(openFiles(), before);
    RawExec(QStringLiteral("update tb_test set question='changed', pic=null"));
    ASSERT_TRUE(QFile::remove(dir.file(kBank)));

    QStringList answers;
    TMemoryStream *stream = nullptr;
    for (; !table->Eof(); table->Next()) {
        answers << field(*table, "Answer");
        if (field(*table, "id") == QStringLiteral("2")) {
            stream = table->FieldAsBlob(table->FieldIndex(QStringLiteral("pic")));
            EXPECT_EQ(field(*table, "question"), u8("这个标志表示前方路口禁止左转弯。"));
        }
    }
    EXPECT_EQ(answers, (QStringList{QStringLiteral("B"), u8("对"), u8("错"), QStringLiteral("A")}));
    ASSERT_NE(stream, nullptr);
    stream->seek(0);
    EXPECT_EQ(stream->readAll(), picture());
}

TEST_F(BankTest, EveryRequestClosesItsConnection)
{
    const std::function<void()> requests[] = {
        [] { QueryTable(QStringLiteral("select * from tb_test")); },
        [] { messageOf([] { QueryTable(QStringLiteral("select * from tb_tst")); }); },
        [] { messageOf([] { QueryTable(QStringLiteral("select abs(-9223372036854775808) from tb_test")); }); },
        [] { EXPECT_TRUE(RunSQL(QStringLiteral("update tb_test set easyWrong='Y' where id=1"))); },
        [] { EXPECT_FALSE(RunSQL(QStringLiteral("update tb_test set id=2 where id=1"))); },
        [] { EXPECT_FALSE(RunSQL(QStringLiteral("select * from tb_test"))); },
    };
    const int before = openFiles();
    int n = 0;
    for (const auto &request : requests) {
        SCOPED_TRACE(n++);
        request();
        EXPECT_EQ(openFiles(), before);
    }
}

// ------------------------------------------------------------- query messages

TEST_F(BankTest, QueryErrorMessages)
{
    const QString lead = QStringLiteral("Error executing SQL");
    const QString code1 = QStringLiteral("SQL error or missing database");
    struct Case {
        QString sql;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("selec * from tb_test"),
         QStringLiteral("Error executing SQL.\rError [1]: SQL error or missing database.\r"
                        "\"selec * from tb_test\": near \"selec\": syntax error")},
        {QStringLiteral("select userAnswers from tb_test where id=1"),
         composite(lead, 1, code1, QStringLiteral("select userAnswers from tb_test where id=1"),
                   QStringLiteral("no such column: userAnswers"))},
        {QStringLiteral("select * from tb_test where id="),
         composite(lead, 1, code1, QStringLiteral("select * from tb_test where id="),
                   QStringLiteral("incomplete input"))},
        // the SQL text shows as it was given, Chinese included
        {u8("select * from tb_test where Answer='对' order"),
         composite(lead, 1, code1, u8("select * from tb_test where Answer='对' order"),
                   QStringLiteral("incomplete input"))},
        // SQLite's own message quotes the text back in the code page
        {u8("select 题目 from tb_test"),
         composite(lead, 1, code1, u8("select 题目 from tb_test"), u8("no such column: 题目"))},
        {QString(), QStringLiteral("Could not prepare SQL statement")},
        {QStringLiteral("  "), QStringLiteral("Could not prepare SQL statement")},
        {QStringLiteral("-- nothing to run"), QStringLiteral("Could not prepare SQL statement")},
        // an error while the rows are read
        {QStringLiteral("select id, abs(-9223372036854775808) from tb_test"),
         composite(QStringLiteral("Could not retrieve data"), 1, code1,
                   QStringLiteral("select id, abs(-9223372036854775808) from tb_test"),
                   QStringLiteral("integer overflow"))},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        EXPECT_EQ(messageOf([&] { QueryTable(c.sql); }), c.message);
    }
}

namespace
{

// Another program's connection that takes a lock on the bank in its own thread,
// holds it for the given time and then lets go.
class LockHolder
{
  public:
    LockHolder(const char *begin, std::chrono::milliseconds hold)
    {
        std::promise<void> locked;
        std::future<void> taken = locked.get_future();
        m_thread = std::thread([this, begin, hold, &locked] {
            RawBank other;
            other.exec(begin);
            // A write of its own, so the lock is a real one.
            other.exec("update tb_test set frequency = frequency where id = 1");
            locked.set_value();
            std::this_thread::sleep_for(hold);
            m_releasing = true;
            other.exec("commit");
        });
        taken.wait();
    }
    ~LockHolder()
    {
        m_thread.join();
    }
    bool releasing() const
    {
        return m_releasing;
    }

  private:
    std::thread m_thread;
    std::atomic<bool> m_releasing{false};
};

} // namespace

// Another writer's lock held for a moment is waited out: the answer is stored and
// the query reads, both only once the lock has gone.
TEST_F(BankTest, ShortLockIsWaitedOut)
{
    {
        LockHolder other("begin immediate", std::chrono::milliseconds(100));
        EXPECT_TRUE(RunSQL(QStringLiteral("update tb_test set userAnswer='C' where id=4")));
        EXPECT_TRUE(other.releasing());
    }
    EXPECT_EQ(RawScalar(QStringLiteral("select userAnswer from tb_test where id=4")), "C");
    {
        LockHolder other("begin exclusive", std::chrono::milliseconds(100));
        EXPECT_EQ(QueryTable(QStringLiteral("select userAnswer from tb_test where id=4"))->FieldAsString(0),
                  QStringLiteral("C"));
        EXPECT_TRUE(other.releasing());
    }
}

// A lock held past the busy time-out fails as it always has: the query with the
// lock's message, the statement silently. The three requests wait side by side.
TEST_F(BankTest, LockHeldPastTheTimeOutFails)
{
    // Once the schema is known the query prepares, and the lock stops it while the rows are read.
    TSQLiteDatabase prepared(GetDefaultDBPath());
    prepared.GetTable(toAnsi(QStringLiteral("select count(*) from tb_test")));

    RawBank other;
    other.exec("begin exclusive");
    auto query = std::async(std::launch::async,
                            [] { return messageOf([] { QueryTable(QStringLiteral("select * from tb_test")); }); });
    auto statement = std::async(std::launch::async,
                                [] { return RunSQL(QStringLiteral("update tb_test set easyWrong='Y' where id=1")); });
    auto rows = std::async(std::launch::async, [&prepared] {
        return messageOf([&prepared] { prepared.GetTable(toAnsi(QStringLiteral("select * from tb_test"))); });
    });
    EXPECT_TRUE(
        query.get().startsWith(QStringLiteral("Error executing SQL.\rError [5]: The database file is locked.")));
    EXPECT_FALSE(statement.get());
    EXPECT_EQ(rows.get(), QStringLiteral("Could not prepare SQL statement"));
    other.exec("rollback");

    EXPECT_EQ(prepared.GetTable(toAnsi(QStringLiteral("select * from tb_test")))->Count(), 4);
    EXPECT_EQ(RawScalar(QStringLiteral("select quote(easyWrong) from tb_test where id=1")), "NULL");
}

// ------------------------------------------------------------- hostile banks

namespace
{

// A bank made of the given schema, each in a folder of its own, made current.
void makeHostileBank(const TempDir &dir, const char *name, const char *schema)
{
    const QString folder = dir.file(QString::fromLatin1(name).replace(QLatin1Char(' '), QLatin1Char('-')));
    ASSERT_TRUE(QDir().mkdir(folder));
    ASSERT_TRUE(QDir::setCurrent(folder));
    RawBank bank;
    bank.exec(schema);
}

const char *const kEndlessView =
    "create view tb_test as with recursive r(n) as (select 1 union all select n + 1 from r)"
    " select n as id, 1 as testType, 'q' as question, '' as userAnswer from r";

// The message of a request stopped at its bounds, as the wrapper raises it.
QString stoppedMessage(const QString &sql)
{
    return QStringLiteral("The question bank took too much to answer: the request was stopped past %1 million steps, "
                          "%2 second of processor time, %3 MB of memory or %4 MB in one value, far more than any "
                          "question needs.\r\"")
               .arg(kRequestBudget / 1'000'000)
               .arg(kRequestSeconds)
               .arg(kRequestMemoryBytes / (1024 * 1024))
               .arg(kMaxValueBytes / (1024 * 1024)) +
           sql + QLatin1Char('"');
}

} // namespace

// A schema that makes a plain request endless: the request stops at the work
// budget with a message that says so, in the error box too, and a statement's stop
// is not silent. What a stopped statement began is undone.
TEST_F(EmptyDirTest, EndlessRequestsStopAtTheWorkBudget)
{
    struct Case {
        const char *name;
        const char *schema;
        const char *sql;
        bool statement;
    };
    const Case cases[] = {
        {"view of one question", kEndlessView, "select * from tb_test where id= 1", false},
        // the rows kept count as well, so an endless list does not fill the memory first
        {"view as the answer sheet", kEndlessView, "select id from tb_test", false},
        {"trigger on an answer",
         "create table tb_test(id INTEGER PRIMARY KEY, userAnswer TEXT); insert into tb_test values (1, '');"
         " create trigger slow after update of userAnswer on tb_test begin"
         " select count(*) from (with recursive c(n) as (select 1 union all select n + 1 from c where n < 300000000)"
         " select n from c); end",
         "update tb_test set userAnswer='A' where id=1", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeHostileBank(dir, c.name, c.schema);
        const QString sql = QString::fromLatin1(c.sql);
        QString shown;
        closeNextMessageBox(&shown);
        guarded([&c, &sql] {
            if (c.statement) {
                RunSQL(sql);
            } else {
                QueryTable(sql);
            }
        });
        EXPECT_EQ(shown, stoppedMessage(sql).replace(QLatin1Char('\r'), QLatin1Char('\n')));
        if (c.statement) {
            EXPECT_EQ(RawScalar(QStringLiteral("select quote(userAnswer) from tb_test where id=1")), "''");
        }
    }
}

namespace
{

// One of the process's own figures from /proc/self/status, in kilobytes.
qint64 statusKb(const char *field)
{
    QFile status(QStringLiteral("/proc/self/status"));
    if (!status.open(QIODevice::ReadOnly)) {
        return -1;
    }
    for (const QByteArray &line : status.readAll().split('\n')) {
        if (line.startsWith(QByteArray(field) + ':')) {
            return line.mid(static_cast<int>(qstrlen(field)) + 1).trimmed().split(' ').value(0).toLongLong();
        }
    }
    return -1;
}

// Runs the checks in a child process and gives back its exit code: the failed checks'
// bits, with what `finish` adds once they ran; 200 when `prepare` could not set the
// child up, 201 when the checks threw, 202 when the child did not end by itself.
int inChild(const std::function<bool()> &prepare, const std::function<int()> &checks,
            const std::function<int()> &finish = {})
{
    const pid_t pid = fork();
    if (pid == 0) {
        if (!prepare()) {
            _exit(200);
        }
        int failed = 0;
        try {
            failed = checks();
        } catch (...) {
            failed = 201;
        }
        if (finish) {
            failed |= finish();
        }
        _exit(failed);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid || !WIFEXITED(status)) {
        return 202;
    }
    return WEXITSTATUS(status);
}

// Runs the checks in a child process and gives its exit code: the failed checks'
// bits, 0 when all pass, 1 << 6 when the child's memory grew by more than the
// given megabytes. A request that fills the memory ends the child, held to a
// gigabyte and a half more than it began with, and one that never ends is stopped
// by an alarm; either fails the test instead of the machine or the run.
int inBoundedChild(qint64 growthMb, const std::function<int()> &checks)
{
    qint64 startKb = -1;
    return inChild(
        [&startKb] {
            alarm(120);
            startKb = statusKb("VmRSS");
            const rlim_t space = static_cast<rlim_t>(statusKb("VmSize") + (qint64(3) << 19)) * 1024;
            const struct rlimit limit = {space, space};
            return startKb >= 0 && setrlimit(RLIMIT_AS, &limit) == 0;
        },
        checks, [&startKb, growthMb] { return statusKb("VmHWM") - startKb > growthMb * 1024 ? 1 << 6 : 0; });
}

// A thousand plain rows for a hostile view or trigger to work over.
const char *const kBase =
    "create table base(id INTEGER PRIMARY KEY, testType INTEGER, question TEXT, userAnswer TEXT);"
    " insert into base select n, 1, 'q', '' from (with recursive r(n) as (select 1 union all select n + 1 from r"
    " where n < 1000) select n from r);";

} // namespace

// A schema whose few steps each run a costly built-in, or make values of tens of
// megabytes: the request stops at its time, memory or value bound with the message
// of the work budget, and the program's memory stays far below what the request
// would take. Unbounded, each would run for hours or take gigabytes.
TEST_F(EmptyDirTest, CostlyAndHugeRequestsStopAtTheirBounds)
{
    const struct Case {
        const char *name;
        const char *schema;
        const char *sql;
        bool statement;
    } cases[] = {
        // each question waits on a count that makes a value of megabytes for each of a million pairs of rows
        {"costly view",
         "create view tb_test as select * from base where (select count(*) from base b2, base b3"
         " where length(hex(zeroblob(2000000 + b2.id + b3.id))) > 0) > 0",
         "select * from tb_test where id= 1", false},
        {"costly view of far larger values",
         "create view tb_test as select * from base where (select count(*) from base b2, base b3"
         " where length(hex(zeroblob(15000000 + b2.id + b3.id))) > 0) > 0",
         "select * from tb_test where id= 1", false},
        // one question as 40 rows, each with a picture of 60 MB: 2.4 GB kept, unbounded
        {"huge pictures",
         "create view tb_test as select b.*, zeroblob(60000000) as pic from base b,"
         " (with recursive r(n) as (select 1 union all select n + 1 from r where n < 40) select n"
         " from r)",
         "select * from tb_test where id= 1", false},
        // pictures just inside the value bound, four thousand of them: 120 GB kept
        {"far more large pictures",
         "create view tb_test as select b.*, zeroblob(30000000) as pic from base b,"
         " (with recursive r(n) as (select 1 union all select n + 1 from r where n < 4000) select n from r)",
         "select * from tb_test where id= 1", false},
        // an answer sheet of ids of a megabyte each, without end
        {"huge ids",
         "create view tb_test as select hex(zeroblob(500000)) || n as id from (with recursive r(n) as"
         " (select 1 union all select n + 1 from r) select n from r)",
         "select id from tb_test", false},
        {"costly trigger on an answer",
         "create table tb_test as select * from base; create trigger slow after update of userAnswer on tb_test"
         " begin select count(*) from base b2, base b3 where length(hex(zeroblob(2000000 + b2.id + b3.id))) > 0; end",
         "update tb_test set userAnswer='A' where id=1", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        makeHostileBank(dir, c.name, (QByteArray(kBase) + c.schema).constData());
        const QString sql = QString::fromLatin1(c.sql);
        const int failed = inBoundedChild(384, [&c, &sql] {
            const QString message = messageOf([&c, &sql] {
                if (c.statement) {
                    RunSQL(sql);
                } else {
                    QueryTable(sql);
                }
            });
            if (message != stoppedMessage(sql)) {
                std::fprintf(stderr, "%s\n", qPrintable(message));
                return 1;
            }
            return 0;
        });
        EXPECT_EQ(failed, 0);
        if (c.statement) {
            EXPECT_EQ(RawScalar(QStringLiteral("select quote(userAnswer) from tb_test where id=1")), "''");
        }
    }
}

// A value of hundreds of megabytes made by the schema fails at once, without the
// memory for it, as a request past its bounds.
TEST_F(EmptyDirTest, HugeGeneratedValuesFailAtOnce)
{
    const struct {
        const char *name;
        const char *schema;
    } cases[] = {
        {"generated column",
         "create table tb_test(id INTEGER PRIMARY KEY,"
         " pic BLOB GENERATED ALWAYS AS (zeroblob(900000000))); insert into tb_test(id) values (1)"},
        {"view", "create view tb_test as select 1 as id, randomblob(900000000) as pic"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        makeHostileBank(dir, c.name, c.schema);
        const QString sql = QStringLiteral("select * from tb_test where id= 1");
        EXPECT_EQ(messageOf([&sql] { QueryTable(sql); }), stoppedMessage(sql));
    }
}

// The bank's schema may use only functions that SQLite marks harmless wherever
// they are used: a view that calls any other is refused.
TEST_F(EmptyDirTest, SchemaIsNotTrusted)
{
    makeHostileBank(dir, "functions", "create view tb_test as select 1 as id, fts5_source_id() as question");
    EXPECT_EQ(messageOf([] { QueryTable(QStringLiteral("select * from tb_test where id= 1")); }),
              composite(QStringLiteral("Error executing SQL"), 1, QStringLiteral("SQL error or missing database"),
                        QStringLiteral("select * from tb_test where id= 1"),
                        QStringLiteral("unsafe use of fts5_source_id()")));
}

// The heaviest texts the windows send, on a bank of 50,000 questions all answered
// and all in the wrong-question set, take a small part of the budget and run; so
// does the question whose picture is a camera's photo.
// Under the sanitizers our own code (copying each row into the Result table) runs many
// times slower than in the program's build, so whether a real request stays inside the
// bound on processor time is asked of that build alone; the steps are counted in both.
#if defined(__SANITIZE_ADDRESS__)
constexpr bool kOwnCodeRunsAtFullSpeed = false;
#else
constexpr bool kOwnCodeRunsAtFullSpeed = true;
#endif

TEST_F(EmptyDirTest, RealRequestsOnALargeBankStayFarInsideTheBudget)
{
    makeBank();
    RawExec(QStringLiteral(
        "insert into tb_test (id, testType, testCategory, bigCategory, question, optionA, Answer, userAnswer,"
        " easyWrong, frequency, picName) select n, 1 + n % 2, 1 + n % 2, 1 + n % 4, 'question ' || n, 'option', 'A',"
        " 'B', 'Y', 'often', 'P' || n from (with recursive r(n) as (select 5 union all select n + 1 from r where n <"
        " 50000) select n from r)"));
    // a question with a camera's photo of 12 megapixels as its picture
    RawExec(QStringLiteral("update tb_test set pic = randomblob(12000000) where id = 2"));
    struct Case {
        const char *sql;
        bool statement;
    };
    const Case cases[] = {
        {"select id from tb_test order by random() limit 100 ", false},
        {" select id from tb_test where easyWrong='Y' ", false},
        {" select count(*) as rowcount from  tb_test  where bigCategory = 1", false},
        {"select id,picName from tb_test where picName<>''", false},
        {"update tb_test  set userAnswer='' where userAnswer<>''", true},
        {"select * from tb_test where id= 2", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        qint64 work = 0;
        {
            RawBank raw;
            sqlite3_stmt *st = nullptr;
            ASSERT_EQ(sqlite3_prepare_v2(raw.db(), c.sql, -1, &st, nullptr), SQLITE_OK);
            int rows = 0;
            while (sqlite3_step(st) == SQLITE_ROW) {
                ++rows;
            }
            work = sqlite3_stmt_status(st, SQLITE_STMTSTATUS_VM_STEP, 0) + rows * kRowWork;
            sqlite3_finalize(st);
        }
        if (c.statement) {
            RawExec(QStringLiteral("update tb_test set userAnswer='B'"));
        }
        EXPECT_LT(work * 10, kRequestBudget) << work;
        if (!kOwnCodeRunsAtFullSpeed) {
            continue;
        }
        if (c.statement) {
            EXPECT_TRUE(RunSQL(QString::fromLatin1(c.sql)));
        } else {
            EXPECT_GT(QueryTable(QString::fromLatin1(c.sql))->Count(), 0);
        }
    }
}

// -------------------------------------------------------------- statements

TEST_F(BankTest, StatementsChangeTheBank)
{
    struct Case {
        const char *sql;
        const char *check;
        const char *value;
    };
    const Case cases[] = {
        {"update tb_test set easyWrong='Y' where  id=1", "select easyWrong from tb_test where id=1", "Y"},
        {"update tb_test set easyWrong='' where  id=3", "select quote(easyWrong) from tb_test where id=3", "''"},
        {"update tb_test set userAnswer='B' where id=4", "select userAnswer from tb_test where id=4", "B"},
        {"update tb_test  set userAnswer='' where userAnswer<>''",
         "select group_concat(quote(userAnswer)) from (select * from tb_test order by id)", "NULL,'','',''"},
        // an id no row has: the statement completes and changes nothing
        {"update tb_test set easyWrong='Y' where  id=903", "select count(*) from tb_test where easyWrong='Y'", "1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        EXPECT_TRUE(RunSQL(u8(c.sql)));
        EXPECT_EQ(RawScalar(u8(c.check)), QByteArray(c.value));
    }
}

TEST_F(BankTest, OnlyTheFirstStatementOfATextRuns)
{
    EXPECT_TRUE(RunSQL(QStringLiteral("update tb_test set easyWrong='Y' where id=1; delete from tb_test")));
    EXPECT_EQ(RawScalar(QStringLiteral("select count(*) from tb_test")), "4");
    EXPECT_EQ(RawScalar(QStringLiteral("select easyWrong from tb_test where id=1")), "Y");
}

TEST_F(BankTest, ExecDBSQLUsesTheFileNamed)
{
    makeBank(QStringLiteral("other.db"));
    EXPECT_TRUE(ExecDBSQL(QStringLiteral("other.db"), QStringLiteral("delete from tb_test where id>1")));
    RawBank other(QStringLiteral("other.db"));
    sqlite3_stmt *st = nullptr;
    ASSERT_EQ(sqlite3_prepare_v2(other.db(), "select count(*) from tb_test", -1, &st, nullptr), SQLITE_OK);
    ASSERT_EQ(sqlite3_step(st), SQLITE_ROW);
    EXPECT_EQ(sqlite3_column_int(st, 0), 1);
    sqlite3_finalize(st);
    EXPECT_EQ(RawScalar(QStringLiteral("select count(*) from tb_test")), "4");
}

// A failing statement: the message the wrapper raises, and through RunSQL false
// with the bank as it was.
TEST_F(BankTest, FailingStatements)
{
    const QString code1 = QStringLiteral("SQL error or missing database");
    struct Case {
        QString sql;
        QString message;
    };
    const Case cases[] = {
        {QStringLiteral("update tb_tst set easyWrong='Y' where  id=1"),
         QStringLiteral("Error executing SQL.\rError [1]: SQL error or missing database.\r"
                        "\"update tb_tst set easyWrong='Y' where  id=1\": no such table: tb_tst")},
        // an empty id leaves the statement incomplete
        {QStringLiteral("update tb_test set easyWrong='Y' where  id="),
         composite(QStringLiteral("Error executing SQL"), 1, code1,
                   QStringLiteral("update tb_test set easyWrong='Y' where  id="), QStringLiteral("incomplete input"))},
        {QStringLiteral("update tb_test set id=2 where id=1"),
         composite(QStringLiteral("Error executing SQL statement"), 19,
                   QStringLiteral("Abort due to constraint violation"),
                   QStringLiteral("update tb_test set id=2 where id=1"),
                   QStringLiteral("UNIQUE constraint failed: tb_test.id"))},
        // rows 1 and 2 are changed before row 3 fails: the statement is undone as a whole
        {QStringLiteral("update tb_test set userAnswer=case when id=3 then abs(-9223372036854775808) else 'C' end"),
         composite(QStringLiteral("Error executing SQL statement"), 1, code1,
                   QStringLiteral("update tb_test set userAnswer=case when id=3 then abs(-9223372036854775808) else "
                                  "'C' end"),
                   QStringLiteral("integer overflow"))},
        {QString(), QStringLiteral("Could not prepare SQL statement")},
        {QStringLiteral("/* nothing */"), QStringLiteral("Could not prepare SQL statement")},
    };
    const QByteArray before = dumpBank();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql.toStdString());
        {
            TSQLiteDatabase db(GetDefaultDBPath());
            EXPECT_EQ(messageOf([&] { db.ExecSQL(toAnsi(c.sql)); }), c.message);
        }
        EXPECT_EQ(dumpBank(), before);
        bool result = true;
        EXPECT_NO_THROW(result = RunSQL(c.sql));
        EXPECT_FALSE(result);
        EXPECT_EQ(dumpBank(), before);
    }
}

// A statement that yields a row has not completed.
TEST_F(BankTest, StatementThatYieldsARowFails)
{
    for (const char *sql : {"select 1", "select * from tb_test", "update tb_test set easyWrong='Y' returning id"}) {
        SCOPED_TRACE(sql);
        TSQLiteDatabase db(GetDefaultDBPath());
        EXPECT_TRUE(messageOf([&] {
                        db.ExecSQL(QByteArray(sql));
                    }).startsWith(QStringLiteral("Error executing SQL statement")));
        EXPECT_FALSE(RunSQL(u8(sql)));
    }
}

// --------------------------------------------------------------- blob update

TEST_F(BankTest, UpdateBlobRoundTrip)
{
    const QByteArray bytes = pictureBytes(31000).mid(500);
    QBuffer stream;
    stream.setData(bytes);
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    stream.seek(1234); // wherever the stream stands, all of it is written
    {
        TSQLiteDatabase db(GetDefaultDBPath());
        db.UpdateBlob(toAnsi(QStringLiteral("update tb_test set pic=? where id=1")), stream);
    }
    EXPECT_EQ(stream.pos(), bytes.size());
    EXPECT_EQ(RawScalar(QStringLiteral("select pic from tb_test where id=1")), bytes);
    const auto table = QueryTable(QStringLiteral("select pic from tb_test where id=1"));
    TMemoryStream *read = table->FieldAsBlob(0);
    ASSERT_NE(read, nullptr);
    read->seek(0);
    EXPECT_EQ(read->readAll(), bytes);
}

TEST_F(BankTest, UpdateBlobErrors)
{
    struct Case {
        const char *sql;
        const char *message;
    };
    const Case cases[] = {
        {"update tb_test set pic=x'00' where id=1", "SQL must include a ? parameter"},
        {"update tb_tst set pic=? where id=1", "Could not prepare SQL statement.\rError [1]: SQL error or missing "
                                               "database.\r\"update tb_tst set pic=? where id=1\": no such table: "
                                               "tb_tst"},
        {"update tb_test set id=2, pic=? where id=1",
         "Error executing SQL statement.\rError [19]: Abort due to constraint violation.\r\"update tb_test set id=2, "
         "pic=? where id=1\": UNIQUE constraint failed: tb_test.id"},
    };
    const QByteArray before = dumpBank();
    for (const Case &c : cases) {
        SCOPED_TRACE(c.sql);
        QBuffer stream;
        stream.setData(QByteArrayLiteral("\xFF\xD8\xFF\xE0"));
        stream.open(QIODevice::ReadOnly);
        TSQLiteDatabase db(GetDefaultDBPath());
        EXPECT_EQ(messageOf([&] { db.UpdateBlob(QByteArray(c.sql), stream); }), u8(c.message));
    }
    EXPECT_EQ(dumpBank(), before);
}

// Memory for the blob's bytes that cannot be had: the message says so and nothing
// is stored. SQLite's own allocator is held below the file's size for the call.
TEST_F(BankTest, UpdateBlobWithoutMemoryForTheBytes)
{
    QFile file(dir.file(QStringLiteral("big.JPEG")));
    ASSERT_TRUE(file.open(QIODevice::ReadWrite));
    ASSERT_TRUE(file.resize(32 << 20));
    const QByteArray before = dumpBank();
    TSQLiteDatabase db(GetDefaultDBPath());
    const sqlite3_int64 previous = sqlite3_hard_heap_limit64(8 << 20);
    const QString message = messageOf([&] { db.UpdateBlob("update tb_test set pic=? where id=1", file); });
    sqlite3_hard_heap_limit64(previous);
    EXPECT_EQ(message, QStringLiteral("Error getting memory to save blob"));
    EXPECT_EQ(dumpBank(), before);
}

// A stream that gives fewer bytes than its size: an error, and nothing stored.
TEST_F(BankTest, UpdateBlobOfAShortStream)
{
    class ShortStream : public QBuffer
    {
      public:
        qint64 size() const override
        {
            return QBuffer::size() + 100;
        }
    } stream;
    stream.setData(pictureBytes(1000));
    ASSERT_TRUE(stream.open(QIODevice::ReadOnly));
    const QByteArray before = dumpBank();
    TSQLiteDatabase db(GetDefaultDBPath());
    EXPECT_EQ(messageOf([&] { db.UpdateBlob("update tb_test set pic=? where id=1", stream); }),
              QStringLiteral("Error reading blob: 1000 of 1100 bytes could be read"));
    EXPECT_EQ(dumpBank(), before);
}

// ------------------------------------------------------------ code page 936

TEST_F(BankTest, AnswerCodesRoundTripInCodePage936)
{
    struct Case {
        int id;
        const char *code;
        const char *hex;
    };
    const Case cases[] = {{1, "对", "B6D4"}, {4, "错", "B4ED"}, {2, "对", "B6D4"}, {3, "A", "41"}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.id);
        EXPECT_TRUE(
            RunSQL(u8("update tb_test set userAnswer='") + u8(c.code) + QStringLiteral("' where id=%1").arg(c.id)));
        EXPECT_EQ(RawScalar(QStringLiteral("select hex(userAnswer) from tb_test where id=%1").arg(c.id)),
                  QByteArray(c.hex));
        const auto table = QueryTable(QStringLiteral("select * from tb_test where id=%1").arg(c.id));
        EXPECT_EQ(field(*table, "userAnswer"), u8(c.code));
    }
    // what an answering window stores compares equal with the right answer read back
    const auto right = QueryTable(QStringLiteral("select Answer, userAnswer from tb_test where id=2"));
    EXPECT_EQ(right->FieldAsString(0), right->FieldAsString(1));

    const auto wrong = QueryTable(u8("select id from tb_test where Answer='错' or userAnswer='错'"));
    ASSERT_EQ(wrong->Count(), 2);
    EXPECT_EQ(wrong->FieldAsString(0), QStringLiteral("3"));
}

// ------------------------------------------------------------- read-only bank

namespace
{

// Runs the checks in a child process that cannot write the bank; when the tests
// run as root, that child gives up root first, since root writes through any
// file mode. The child's exit code is the failed checks' bits, 0 when all pass.
int inUnprivilegedChild(const std::function<int()> &checks)
{
    return inChild(
        [] { return geteuid() != 0 || (setgroups(0, nullptr) == 0 && setgid(65534) == 0 && setuid(65534) == 0); },
        checks);
}

} // namespace

TEST_F(BankTest, ReadOnlyBankAnswersQueriesAndRefusesStatements)
{
    QFile bank(dir.file(kBank));
    ASSERT_TRUE(QFile::setPermissions(dir.path(), QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner |
                                                      QFile::ReadGroup | QFile::ExeGroup | QFile::ReadOther |
                                                      QFile::ExeOther));
    ASSERT_TRUE(bank.setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther));
    ASSERT_TRUE(bank.open(QIODevice::ReadOnly));
    const QByteArray before = bank.readAll();
    bank.close();

    const int failed = inUnprivilegedChild([] {
        int bits = 0;
        if (access("zuf2013.db", W_OK) == 0 || access("zuf2013.db", R_OK) != 0) {
            bits |= 1; // the child must be able to read the bank and unable to write it
        }
        const auto table = QueryTable(QStringLiteral("select * from tb_test where id=2"));
        if (table->Count() != 1 || table->FieldAsString(table->FieldIndex(QStringLiteral("Answer"))) != u8("对")) {
            bits |= 2;
        }
        TMemoryStream *pic = table->FieldAsBlob(table->FieldIndex(QStringLiteral("pic")));
        if (!pic || !pic->seek(0) || pic->readAll() != picture()) {
            bits |= 4;
        }
        if (RunSQL(QStringLiteral("update tb_test set easyWrong='Y' where id=1"))) {
            bits |= 8;
        }
        if (RunSQL(QStringLiteral("update tb_test  set userAnswer='' where userAnswer<>''"))) {
            bits |= 16;
        }
        if (QueryTable(QStringLiteral("select count(*) as n from tb_test where easyWrong='Y'"))->FieldAsString(0) !=
            QStringLiteral("1")) {
            bits |= 32;
        }
        return bits;
    });
    EXPECT_EQ(failed, 0);

    ASSERT_TRUE(bank.open(QIODevice::ReadOnly));
    EXPECT_EQ(bank.readAll(), before);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList{kBank});
}
