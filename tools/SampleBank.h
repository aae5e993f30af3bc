#pragma once

#include <QString>

// Writes dir/zuf2013.db and dir/Varnel驾考图片/ with the demo bank of 902 questions,
// replacing any bank and pictures there before. The same bank comes out on every run.
// Needs a QGuiApplication (for the JPEG image plugin); throws std::runtime_error
// with a readable message when something cannot be written.
void MakeSampleBank(const QString &dir);
