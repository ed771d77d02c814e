// JPEG textures through libjpeg (API version 62), delivered as RGB rows,
// bottom row first.
#ifndef VELLAMOR_WORLD_JPEG_LOADER_H
#define VELLAMOR_WORLD_JPEG_LOADER_H

#include <cstddef>
#include <cstdio>

// Windows' headers first: libjpeg's own typedefs step aside for theirs.
#include "win32_api.h"

#include <jpeglib.h>

#include "world/image_limits.h"
#include "world/image_reason.h"
#include "world/image_types.h"

// Null after "Error loading jpg file." when the file cannot be opened or
// decoded (the library's own reason goes to stderr), or after "Out of memory."
// when the picture cannot be allocated. Greyscale and CMYK files are delivered
// as RGB like every other; pictures beyond kMaxPicturePixels, files of other
// component counts and files of more than kMaxJpegScans scans are refused
// before anything is written, as are pictures beyond `byteLimit` bytes of
// RGB. The box's text comes from the message table and its owner is the
// window MessageOwner names.
JpegImage* LoadJpegImage(const char* path, uint64_t byteLimit);
JpegImage* LoadJpegImage(const char* path);

// The same decoding, showing nothing: null with *reason CannotOpen,
// JpegUndecodable or OutOfMemory.
JpegImage* ReadJpegFile(const char* path, uint64_t byteLimit, ImageReason* reason);

// Runs one decompression from header to finish into `image`, whose data is
// null afterwards when it could not be allocated (then 0 is returned). Fatal
// errors and refusals, pictures beyond `byteLimit` bytes of RGB among them,
// go to the error manager's error_exit.
int DecodeJpeg(jpeg_decompress_struct* cinfo, JpegImage* image, uint64_t byteLimit = kMaxPictureBytes);

#endif  // VELLAMOR_WORLD_JPEG_LOADER_H
