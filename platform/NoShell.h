#pragma once

// Programs are started with an argument vector, never through a shell: including this header
// makes any use of the shell-running calls a compile error.

#include <cstdio>
#include <cstdlib>

#pragma GCC poison system popen
