// Writing a playable world folder: data/world.txt, the textures and the sound
// from the shipped data, and the route to the finish when there is one; and
// where the shipped world lies beside an installed or built program.
#ifndef VELLAMOR_TOOLS_WORLD_FOLDER_H
#define VELLAMOR_TOOLS_WORLD_FOLDER_H

#include <string>

// The shipped world folder (the one holding data/), relative to the folder of
// the running program, in the order tried: beside it (the Windows zip, and a
// build tree, which links data to the sources' data), installed under
// ../share/vellamor, one folder up (a build folder inside the sources). The
// game's launcher tries the same places.
constexpr const char* kShippedWorldPlaces[] = {".", "../share/vellamor", ".."};

// The shipped data/ folder: the first of the places above that holds every
// file a made world uses. "" when none does.
std::string FindShippedData();

struct FolderWrite {
  bool replace = false;    // --force: a world already in DIR may be replaced
  bool linkSound = false;  // the sound as a link to the shipped one, not a copy
};

// Writes DIR/data/world.txt, the textures and the sound from `shipped` (a
// data/ folder, "" when none was found) under DIR/data/, and DIR/route.replay
// unless `route` is empty (an old one is then removed). Every file is first
// written beside its place and renamed there only once all are written, so a
// failure leaves DIR as it was. Refuses an empty DIR, a symbolic link at any
// file or folder it would write, and, unless `how.replace`, a DIR that holds
// data/world.txt. False after printing "vellamor-tool COMMAND: ..." on stderr.
bool WriteWorldFolder(const char* command, const std::string& dir, const std::string& world,
                      const std::string& route, const std::string& shipped,
                      const FolderWrite& how = FolderWrite());

#endif  // VELLAMOR_TOOLS_WORLD_FOLDER_H
