#pragma once

#include <QString>
#include <QTemporaryDir>

#include <memory>

// A fresh temporary directory made the current directory for the length of a
// test, and put back afterwards. The bank routines look up zuf2013.db there.
class TempDir
{
public:
    TempDir();
    ~TempDir();
    QString path() const { return m_dir.path(); }
    QString file(const QString &name) const { return m_dir.filePath(name); }

private:
    QTemporaryDir m_dir;
    QString m_previous;
};

// The sample bank, made once per test program and copied into each test's own directory.
class SampleBankDir : public TempDir
{
public:
    SampleBankDir();
};

// Runs one SQL text on the bank in the current directory with the raw sqlite3
// API and gives the first column of the first row as UTF-8 bytes, or "<null>";
// lets a test check what really stands in the file.
QByteArray RawScalar(const QString &sql);
void RawExec(const QString &sql);

// One column of the question with that id, as the bank's code page 936 text reads;
// empty for NULL.
QString column(const QString &id, const char *name);
// The lowest id among the questions the condition picks.
QString firstId(const char *where);
// Makes question id a picture question holding these bytes as its picture.
void setPic(const QString &id, const QByteArray &bytes);
