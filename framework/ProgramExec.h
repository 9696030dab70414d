// What starting a program with its arguments byte for byte takes, shared by
// the detached start and the child process: the argument vector over the
// caller's strings, and an exec whose failure comes back through a pipe.
// QProcess passes arguments through QString, which loses the bytes of file
// names that are not UTF-8.
#pragma once

#include <string>
#include <vector>

namespace fw {

// The file execvp runs for program: program itself when it names a folder,
// else the first executable of that name on PATH; "" when there is none.
std::string FindProgram(const std::string& program);

namespace exec {

// program then args, ending in null, for execvp; made before the fork, as
// the child may not allocate.
std::vector<char*> Argv(const std::string& program, const std::vector<std::string>& args);

// In the child, after the fork: runs argv with the default signal mask and
// handling, input and output on nullDevice when it is not -1. When the exec
// fails its errno goes into errorPipe (whose ends are close-on-exec).
[[noreturn]] void Run(char* const* argv, int errorPipe, int nullDevice = -1);

// In the parent, once only the child holds the write end of the pipe: the
// errno of a failed exec, or 0 when the pipe closed empty and the program
// runs. Closes errorPipe.
int Failure(int errorPipe);

}  // namespace exec
}  // namespace fw
