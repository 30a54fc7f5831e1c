/*
 * Hands the command line to app::RunProgram and returns its result as the exit code.
 */
#include "app/window/application.h"

int main(int argc, char** argv) { return app::RunProgram(argc, argv); }
