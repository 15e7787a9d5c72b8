#pragma once
// The quit request: set by any code that wants the program to end; the main
// window runs the Quit command when it is safe to.

#include <cstdint>

extern uint8_t gQuitRequested;

void RequestQuit();
bool QuitRequested();
