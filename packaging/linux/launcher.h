// The game's command line on Linux, the same in a build tree as installed:
// which world folder to play (DIR, the current folder, a maze made for a
// seed, or the shipped world), entered before the game starts, since the
// game reads data/ from its working directory.
#ifndef VELLAMOR_PACKAGING_LINUX_LAUNCHER_H
#define VELLAMOR_PACKAGING_LINUX_LAUNCHER_H

namespace launcher {

// Reads the arguments and enters the chosen world folder. -1 when the game
// is to start now; otherwise the exit status to end with (0 after --help, 2
// after a message on stderr, or the tool's status when a maze failed).
int EnterWorldFolder(int argc, char** argv);

}  // namespace launcher

#endif  // VELLAMOR_PACKAGING_LINUX_LAUNCHER_H
