/*
 * Builds every window and runs the program from start to exit. RunProgram seeds the random
 * generator, makes the application object, builds the windows through CreateForms and runs the
 * message loop. It then destroys the windows while the application object still exists.
 */
#include "Tessovar.h"

#include "exam/QZMNFrm1.h"
#include "exam/QZMNFrm2.h"
#include "exam/SubmitFrm.h"
#include "platform/Application.h"
#include "platform/Random.h"
#include "practice/AboutFrm.h"
#include "practice/BigImgFrm.h"
#include "practice/CTLXFrm.h"
#include "practice/MainFrm.h"
#include "practice/ZJLXFrm.h"
#include "practice/ZXLXFrm.h"
#include "store/ImportPicFrm.h"

namespace {
// Makes one window and stores its address in the global pointer passed by reference. It then hands
// ownership to the list, so that pointer is valid only while the list keeps the window.
template <typename T>
T *create(std::vector<std::unique_ptr<Form>> &forms, T *&instance)
{
    auto form = std::make_unique<T>();
    instance = form.get();
    forms.push_back(std::move(form));
    return instance;
}
} // namespace

std::vector<std::unique_ptr<Form>> CreateForms()
{
    std::vector<std::unique_ptr<Form>> forms;
    create(forms, FrmMain);
    create(forms, FrmQZMN2);
    create(forms, FrmImportPic);
    create(forms, FrmBigImg);
    create(forms, FrmZJLX);
    create(forms, FrmZXLX);
    create(forms, FrmCTLX);
    create(forms, FrmQZMN1);
    create(forms, FrmSubmit);
    create(forms, FrmAbout);
    return forms;
}

int RunProgram(int argc, char **argv)
{
    // The generator is seeded before any window is built and before the loop starts.
    Randomize();
    Application app(argc, argv);
    auto forms = CreateForms();
    // run returns only when the loop ends, and its result becomes the program's exit code.
    const int code = app.run();
    // Every window goes before the application object, the open viewer included.
    forms.clear();
    return code;
}

#ifndef TESSOVAR_NO_MAIN
int main(int argc, char **argv)
{
    return RunProgram(argc, argv);
}
#endif
