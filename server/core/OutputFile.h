#pragma once

#include "foundation/system/SystemFileWriter.h"

// The server's writer of a finished document into an existing file, from its start and without
// shortening it: the save-game code removes and creates the file first.
using OutputFile = SystemFileWriter;
