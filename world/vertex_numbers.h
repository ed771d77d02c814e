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

// The common line, five plain decimals ("-85.55 0.63 77.57 0.00 1.00",
// optionally indented, one point each at most, no exponent), read in one
// go from `text`, which holds a NUL somewhere after them. Returns the
// character after the fifth number, or null, leaving values[] untouched,
// when the line begins any other way; then ScanVertexNumbers reads it.
const char* ScanPlainVertexNumbers(const char* text, float values[5]);

#endif  // VELLAMOR_WORLD_VERTEX_NUMBERS_H
