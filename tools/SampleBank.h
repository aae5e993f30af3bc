#pragma once

#include <QString>

// Writes dir/zuf2013.db and dir/Varnel驾考图片/ with the demo bank of 902 questions.
void MakeSampleBank(const QString &dir);
