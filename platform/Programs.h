#pragma once

// Starting other programs: with an argument vector, never through a shell. The layer collects
// each program it started when it ends (from the wait, without blocking) and no other child, so
// no zombie stays behind and a caller may still wait for children of its own.

#include <string>
#include <sys/types.h>
#include <vector>

namespace platform {

// The file a program name stands for: a name without '/' lies beside our own executable;
// a path is mapped like any other, a relative one taken from the layer's current directory.
std::string programPath(const std::string& program);

// Starts the program with the arguments after its name and the three descriptors as its standard
// input, output and error. Returns its process id, or -1 with errno when it cannot be started.
pid_t startProgram(const std::string& program, const std::vector<std::string>& arguments,
                   int input, int output, int error);
// The same with the "NAME=value" entries of environment set in the program's environment, over
// those of ours of the same name.
pid_t startProgram(const std::string& program, const std::vector<std::string>& arguments,
                   const std::vector<std::string>& environment, int input, int output, int error);

} // namespace platform
