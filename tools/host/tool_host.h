// What vellamor-tool needs from the system under the game, beyond the calls
// the game makes itself: a GL context with no window on screen, message boxes
// as lines on stderr, and the input a replay holds. One implementation per
// system; the commands use nothing else that is system-specific.
#ifndef VELLAMOR_TOOLS_HOST_TOOL_HOST_H
#define VELLAMOR_TOOLS_HOST_TOOL_HOST_H

#include <string>

class MazeGame;

namespace toolhost {

// Call first: no window ever appears, every box the game would show is
// printed on stderr as "CAPTION: TEXT" and answered OK (No for a question),
// and stdout is binary, so output is byte for byte the same on every system.
void Start();

// True when stderr is a terminal a person watches.
bool StderrIsTerminal();

// Changes the working directory; false after printing why on stderr.
bool EnterFolder(const char* dir);

// Gives `game` a rendering context of width x height pixels that no one sees,
// makes it current, and runs the game's own ResizeScene and InitScene in it,
// as the game window's creation does. 1 on success, 0 after a message.
int OpenSceneContext(MazeGame* game, int width, int height);

// The folder that holds the running program, or "" when it cannot be found.
std::string ProgramFolder();

// Scripted input: what GetKeyState reports for a key and where GetCursorPos
// finds the cursor, until changed again.
void HoldKey(int virtKey, bool down);
void PlaceCursor(int x, int y);

// A GL entry point beyond GL 1.1 (for example glGenFramebuffersEXT), or null.
void* GlProc(const char* name);

}  // namespace toolhost

#endif  // VELLAMOR_TOOLS_HOST_TOOL_HOST_H
