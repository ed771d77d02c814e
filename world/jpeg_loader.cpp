// JPEG decoding through libjpeg, bottom row first, always as RGB.
#include "world/jpeg_loader.h"

#include <cstdlib>

#include "app/maze_game.h"
#include "win32_api.h"
#include "world/game_file.h"
#include "world/image_alloc.h"

#if JPEG_LIB_VERSION != 62
#error "the JPEG loader is written against the libjpeg API version 62"
#endif

namespace {

// One CMYK scanline as libjpeg delivers it into RGB. Files that carry an
// Adobe marker store the inks inverted (0 is full ink), as Adobe writes them.
void CmykRowToRgb(const unsigned char* cmyk, unsigned char* rgb, JDIMENSION width, bool inverted) {
  for (JDIMENSION x = 0; x < width; ++x, cmyk += 4, rgb += 3) {
    const unsigned k = inverted ? cmyk[3] : 255u - cmyk[3];
    for (int c = 0; c < 3; ++c) {
      const unsigned ink = inverted ? cmyk[c] : 255u - cmyk[c];
      rgb[c] = static_cast<unsigned char>((ink * k + 127) / 255);
    }
  }
}

}  // namespace

JpegImage* LoadJpegImage(const char* path) {
  FILE* file = OpenGameFile(path, "rb");
  if (file == nullptr) {
    MessageBoxA(g_hWnd, "Error loading jpg file.", "ERROR", MB_OK);
    return nullptr;
  }

  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, file);

  JpegImage* image = static_cast<JpegImage*>(AllocImageMemory(sizeof(JpegImage)));
  if (image != nullptr) {
    DecodeJpeg(&cinfo, image);
  }
  jpeg_destroy_decompress(&cinfo);
  std::fclose(file);

  if (image == nullptr || image->data == nullptr) {
    std::free(image);
    MessageBoxA(g_hWnd, "Out of memory.", "ERROR", MB_OK);
    return nullptr;
  }
  return image;
}

int DecodeJpeg(jpeg_decompress_struct* cinfo, JpegImage* image) {
  image->data = nullptr;
  jpeg_read_header(cinfo, TRUE);
  // The texture upload reads three bytes a pixel, so every file comes out as
  // RGB: greyscale through the library, CMYK converted here.
  const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
  if (cmyk) {
    cinfo->out_color_space = JCS_CMYK;
  } else if (cinfo->jpeg_color_space == JCS_GRAYSCALE) {
    cinfo->out_color_space = JCS_RGB;
  }
  jpeg_start_decompress(cinfo);

  const JDIMENSION width = cinfo->output_width;
  const JDIMENSION height = cinfo->output_height;
  image->width = static_cast<int32_t>(width);
  image->height = static_cast<int32_t>(height);
  image->rowBytes = static_cast<int32_t>(width * 3);

  // Sizes stay in size_t: a large header must not wrap the byte count.
  const size_t rowBytes = size_t(width) * 3;
  const bool fits = height == 0 || rowBytes <= SIZE_MAX / height;
  unsigned char* data = fits ? static_cast<unsigned char*>(AllocImageMemory(rowBytes * height)) : nullptr;
  JSAMPROW* rows = data != nullptr ? static_cast<JSAMPROW*>(AllocImageMemory(sizeof(JSAMPROW) * height)) : nullptr;
  unsigned char* cmykRow = nullptr;
  if (rows != nullptr && cmyk) cmykRow = static_cast<unsigned char*>(AllocImageMemory(size_t(width) * 4));
  if (rows == nullptr || (cmyk && cmykRow == nullptr)) {
    // The caller sees the missing data and reports it; the library's state
    // is released when the caller destroys the decompressor.
    std::free(rows);
    std::free(data);
    return 0;
  }
  for (JDIMENSION r = 0; r < height; ++r) rows[r] = data + r * rowBytes;

  // Scanline k of the file lands in row height - 1 - k.
  JDIMENSION c = height - 1;
  const bool inverted = cinfo->saw_Adobe_marker;
  while (cinfo->output_scanline < cinfo->output_height) {
    JDIMENSION got;
    if (cmyk) {
      got = jpeg_read_scanlines(cinfo, &cmykRow, 1);
      if (got == 1) CmykRowToRgb(cmykRow, rows[c], width, inverted);
    } else {
      got = jpeg_read_scanlines(cinfo, &rows[c], 1);
    }
    if (got == 0) break;  // a suspending source; ours never does
    c -= got;
  }

  std::free(cmykRow);
  std::free(rows);
  image->data = data;
  return jpeg_finish_decompress(cinfo);
}
