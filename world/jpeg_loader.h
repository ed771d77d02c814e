// JPEG textures through libjpeg (API version 62), delivered as RGB rows,
// bottom row first.
#ifndef VELLAMOR_WORLD_JPEG_LOADER_H
#define VELLAMOR_WORLD_JPEG_LOADER_H

#include <cstddef>
#include <cstdio>

#include <jpeglib.h>

#include "world/image_types.h"

// Null after "Error loading jpg file." when the file cannot be opened; a file
// that is not a JPEG ends the process through the library's error handler.
JpegImage* LoadJpegImage(const char* path);

// Runs one decompression from header to finish into `image`.
int DecodeJpeg(jpeg_decompress_struct* cinfo, JpegImage* image);

#endif  // VELLAMOR_WORLD_JPEG_LOADER_H
