#pragma once

#include <string>
#include <vector>

class SystemProcess;

// The graphical client from its libraries to its end, as the program's entry runs it: opens the
// libraries, interfaces and classes by name, reads the arguments (the Shell's against
// "LANGUAGE/K", or the tool types beside the program when started from Workbench), opens the
// catalog, runs the client core and turns every failure into one fatal requester. Returns the
// exit code: 0, 20, or the tool types' error code; a Shell start that fails writes the DOS fault
// line of the current error under "Zel-GUI" on standard output.
int runGuiProgram(SystemProcess& process, const std::vector<std::string>& arguments, bool fromWorkbench);
