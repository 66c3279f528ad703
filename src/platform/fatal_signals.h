// A fatal signal (a bad memory access, an arithmetic fault, an illegal
// instruction, an abort) leaves one line in the error log before it ends the
// process the way the signal ends it: the program's own state cannot be
// trusted then, so the handler writes a fixed line with write(2) and nothing
// else.
#pragma once

// Installs the handlers for SIGSEGV, SIGBUS, SIGFPE, SIGILL and SIGABRT; call
// once at start.
void InstallFatalSignalHandlers();
// The open file the line goes to (the error log's), -1 for none.
void SetFatalSignalLog(int fd);
