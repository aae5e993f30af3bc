#pragma once

#include <QString>

// What to do where dir holds a bank already: refuse, or write the sample over it.
enum class SampleOverwrite { Refuse, Force };

// Writes dir/zuf2013.db and dir/Varnel驾考图片/ with the demo bank of 902 questions.
// Where dir/zuf2013.db exists it refuses and changes nothing, unless forced or the
// file is empty (as the program leaves it when started without a bank); forced,
// it replaces the bank and the picture files it writes itself and leaves every other
// file in the picture folder alone. The same bank comes out on every run.
// Needs a QGuiApplication (for the JPEG image plugin); throws std::runtime_error
// with a readable message when something cannot be written or is refused.
void MakeSampleBank(const QString &dir, SampleOverwrite overwrite = SampleOverwrite::Refuse);
