// morvexhost: opens a window, loads the renderer and core plug-ins, runs the
// frames of a scene and writes the last one to a PNG.

#include "Host.h"

#include <string>
#include <vector>

int main(int argc, char** argv) { return morvexhost::RunHostProgram(std::vector<std::string>(argv + 1, argv + argc)); }
