#include "store/ZufPublic.h"

#include "store/SQLiteHelper.h"

QString SetEasyWrongSQL(const QString &id)
{
    return QStringLiteral("update tb_test set easyWrong='Y' where  id=") + id;
}

QString ClearEasyWrongSQL(const QString &id)
{
    return QStringLiteral("update tb_test set easyWrong='' where  id=") + id;
}

QString ClearUserAnswersSQL()
{
    return QStringLiteral("update tb_test  set userAnswer='' where userAnswer<>''");
}

// An id that is not plain digits could change what the statement does; it is
// treated as the failing statement it would be for a well-formed bank: nothing runs.
void SetEasyWrong(const QString &id)
{
    if (IsPlainId(id)) {
        RunSQL(SetEasyWrongSQL(id));
    }
}

void ClearEasyWrong(const QString &id)
{
    if (IsPlainId(id)) {
        RunSQL(ClearEasyWrongSQL(id));
    }
}

void ClearUserAnswers()
{
    RunSQL(ClearUserAnswersSQL());
}
