// The five numbers of a world-file vertex line, read exactly as the C
// library's sscanf(line, "%f %f %f %f %f", ...) reads them, only faster.
#ifndef VELLAMOR_WORLD_VERTEX_NUMBERS_H
#define VELLAMOR_WORLD_VERTEX_NUMBERS_H

#include <cstddef>

// The line is text[0..length), or shorter if it holds a NUL; length is at
// most 255. values[] are updated as sscanf would update them: in order, up to
// the first number that fails to convert, and the rest keep what they held.
// Returns how many numbers were converted.
int ScanVertexNumbers(const char* text, size_t length, float values[5]);

// The same, faster, for a line with a NUL at text[length].
int ScanTerminatedVertexNumbers(const char* text, size_t length, float values[5]);

#endif  // VELLAMOR_WORLD_VERTEX_NUMBERS_H
