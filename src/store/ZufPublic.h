#pragma once

#include <QString>

// The learner's state of questions in the bank. Each routine runs one statement
// through RunSQL; a failure once the bank is open passes silently.
void SetEasyWrong(const QString &id);
void ClearEasyWrong(const QString &id);
void ClearUserAnswers();

// The statements as sent, for a Question id that is a plain decimal integer.
QString SetEasyWrongSQL(const QString &id);
QString ClearEasyWrongSQL(const QString &id);
QString ClearUserAnswersSQL();
