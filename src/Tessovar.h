#pragma once

#include <memory>
#include <vector>

class Form;

// Every window of the program, made once at start-up in the fixed order (the main
// window first, so that it becomes the application's main window), all hidden.
// The windows live as long as the returned list.
std::vector<std::unique_ptr<Form>> CreateForms();

// The whole program: seeds the generator, makes the application and the windows,
// runs the message loop until the main window closes and returns the exit code.
int RunProgram(int argc, char **argv);
