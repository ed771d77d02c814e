// Writing a playable world folder: data/world.txt, the textures and the sound
// copied from the shipped data, and the route to the finish when there is one.
#ifndef VELLAMOR_TOOLS_WORLD_FOLDER_H
#define VELLAMOR_TOOLS_WORLD_FOLDER_H

#include <string>

// The shipped data/ folder: beside the program (the Windows zip), under
// ../share/vellamor/ (installed), or one folder up (a build tree inside the
// sources). "" when none holds every file a made world copies.
std::string FindShippedData();

// Writes DIR/data/world.txt, copies the textures and sound from `shipped`
// (a data/ folder, "" when none was found) into DIR/data/, and writes
// DIR/route.replay unless `route` is empty. False after printing
// "vellamor-tool COMMAND: ..." on stderr.
bool WriteWorldFolder(const char* command, const std::string& dir, const std::string& world,
                      const std::string& route, const std::string& shipped);

#endif  // VELLAMOR_TOOLS_WORLD_FOLDER_H
