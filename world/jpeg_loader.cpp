// JPEG decoding through libjpeg, bottom row first, always as RGB. A file the
// library cannot decode costs one message and an untextured triangle, never
// the process: its fatal errors come back here through setjmp/longjmp.
#include "world/jpeg_loader.h"

#include <jerror.h>

#include <csetjmp>
#include <cstdlib>

#include "win32_api.h"
#include "world/game_file.h"
#include "world/image_alloc.h"
#include "world/image_limits.h"
#include "world/message_owner.h"

#if JPEG_LIB_VERSION != 62
#error "the JPEG loader is written against the libjpeg API version 62"
#endif

namespace {

// The library's standard manager (messages to stderr, warnings counted), with
// error_exit returning to the loader instead of ending the process.
struct ErrorManager {
  jpeg_error_mgr standard;
  jmp_buf returnTo;
};

void ReturnToLoader(j_common_ptr cinfo) {
  (*cinfo->err->output_message)(cinfo);
  std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->returnTo, 1);
}

// What DecodeJpeg has allocated so far, so a jump out of the library can
// free it. Reached through cinfo->client_data.
struct DecodeBuffers {
  unsigned char* data;
  JSAMPROW* rows;
  unsigned char* cmykRow;
};

void FreeBuffers(DecodeBuffers* buffers) {
  std::free(buffers->cmykRow);
  std::free(buffers->rows);
  std::free(buffers->data);
  buffers->cmykRow = nullptr;
  buffers->rows = nullptr;
  buffers->data = nullptr;
}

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

// Refuses what this loader cannot hand to the texture upload, through the
// loader's error path; a caller with another error manager gets the
// library's own handling of an unsupported file.
void Refuse(j_decompress_ptr cinfo) {
  if (cinfo->err->error_exit == ReturnToLoader) {
    std::longjmp(reinterpret_cast<ErrorManager*>(cinfo->err)->returnTo, 1);
  }
  ERREXIT(cinfo, JERR_CONVERSION_NOTIMPL);
}

// The work a file's scans ask for, counted as the library reaches them.
struct ScanLimit {
  jpeg_progress_mgr manager;  // first: the library holds a pointer to it
  int countedScan;            // the last scan whose blocks are counted
  uint64_t blocks;            // blocks that the scans so far pass over
};

// Called by the library as it reads the file, at least once within each scan.
void LimitScans(j_common_ptr common) {
  j_decompress_ptr cinfo = reinterpret_cast<j_decompress_ptr>(common);
  ScanLimit* limit = reinterpret_cast<ScanLimit*>(cinfo->progress);
  if (cinfo->input_scan_number == limit->countedScan) return;
  limit->countedScan = cinfo->input_scan_number;
  for (int i = 0; i < cinfo->comps_in_scan; ++i) {
    const jpeg_component_info* component = cinfo->cur_comp_info[i];
    limit->blocks += uint64_t(component->width_in_blocks) * component->height_in_blocks;
  }
  if (cinfo->input_scan_number > kMaxJpegScans || limit->blocks > kMaxJpegScanBlocks) Refuse(cinfo);
}

JpegImage* Fail(JpegImage* image, DecodeBuffers* buffers, ImageReason* reason) {
  FreeBuffers(buffers);
  std::free(image);
  *reason = ImageReason::JpegUndecodable;
  return nullptr;
}

}  // namespace

JpegImage* ReadJpegFile(const char* path, uint64_t byteLimit, ImageReason* reason) {
  *reason = ImageReason::Ok;
  FILE* file = OpenGameFile(path, "rb");
  if (file == nullptr) {
    *reason = ImageReason::CannotOpen;
    return nullptr;
  }

  // Everything the jump back may need lives outside the frames it unwinds;
  // `image` is volatile because it changes after setjmp.
  jpeg_decompress_struct cinfo;
  ErrorManager errors;
  DecodeBuffers buffers = {nullptr, nullptr, nullptr};
  JpegImage* volatile image = nullptr;
  cinfo.err = jpeg_std_error(&errors.standard);
  errors.standard.error_exit = ReturnToLoader;
  if (setjmp(errors.returnTo) != 0) {
    jpeg_destroy_decompress(&cinfo);
    std::fclose(file);
    return Fail(image, &buffers, reason);
  }
  jpeg_create_decompress(&cinfo);
  cinfo.client_data = &buffers;
  jpeg_stdio_src(&cinfo, file);

  image = static_cast<JpegImage*>(AllocImageMemory(sizeof(JpegImage)));
  if (image != nullptr) DecodeJpeg(&cinfo, image, byteLimit);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(file);

  if (image == nullptr || image->data == nullptr) {
    std::free(image);
    *reason = ImageReason::OutOfMemory;
    return nullptr;
  }
  return image;
}

JpegImage* LoadJpegImage(const char* path, uint64_t byteLimit) {
  ImageReason reason = ImageReason::Ok;
  JpegImage* image = ReadJpegFile(path, byteLimit, &reason);
  if (reason != ImageReason::Ok) {
    const ImageMessage message = ImageMessageFor(ImageDecoder::Jpeg, reason, path);
    MessageBoxA(MessageOwner(), message.text.c_str(), message.caption, MB_OK);
  }
  return image;
}

JpegImage* LoadJpegImage(const char* path) { return LoadJpegImage(path, kMaxPictureBytes); }

int DecodeJpeg(jpeg_decompress_struct* cinfo, JpegImage* image, uint64_t byteLimit) {
  // Buffers are recorded where the loader's error path finds them; a caller
  // without one still gets them freed on the ordinary failure paths.
  DecodeBuffers local = {nullptr, nullptr, nullptr};
  DecodeBuffers* buffers =
      cinfo->client_data != nullptr ? static_cast<DecodeBuffers*>(cinfo->client_data) : &local;

  image->data = nullptr;
  ScanLimit limit = {};
  limit.manager.progress_monitor = LimitScans;
  cinfo->progress = &limit.manager;
  jpeg_read_header(cinfo, TRUE);
  // A header may declare any size; refuse before anything is allocated.
  if (!PictureSizeAllowed(cinfo->image_width, cinfo->image_height, byteLimit)) {
    Refuse(cinfo);
  }
  // The texture upload reads three bytes a pixel, so every file comes out as
  // RGB: greyscale through the library, CMYK converted here.
  const bool cmyk = cinfo->jpeg_color_space == JCS_CMYK || cinfo->jpeg_color_space == JCS_YCCK;
  if (cmyk) {
    cinfo->out_color_space = JCS_CMYK;
  } else if (cinfo->jpeg_color_space == JCS_GRAYSCALE) {
    cinfo->out_color_space = JCS_RGB;
  }
  jpeg_start_decompress(cinfo);

  // The rows below are sized for three bytes a pixel (four for the CMYK
  // scanline); libjpeg writes output_components bytes, so anything else, such
  // as a file of 2 or 5 unknown components, would overrun them.
  const int wantedComponents = cmyk ? 4 : 3;
  if (cinfo->output_components != wantedComponents || cinfo->data_precision != 8 ||
      !PictureSizeAllowed(cinfo->output_width, cinfo->output_height, byteLimit)) {
    Refuse(cinfo);
  }

  const JDIMENSION width = cinfo->output_width;
  const JDIMENSION height = cinfo->output_height;
  image->width = static_cast<int32_t>(width);
  image->height = static_cast<int32_t>(height);
  image->rowBytes = static_cast<int32_t>(width * 3);

  const size_t rowBytes = size_t(width) * 3;
  buffers->data = static_cast<unsigned char*>(AllocImageMemory(rowBytes * height));
  if (buffers->data != nullptr) {
    buffers->rows = static_cast<JSAMPROW*>(AllocImageMemory(sizeof(JSAMPROW) * height));
  }
  if (buffers->rows != nullptr && cmyk) {
    buffers->cmykRow = static_cast<unsigned char*>(AllocImageMemory(size_t(width) * 4));
  }
  if (buffers->rows == nullptr || (cmyk && buffers->cmykRow == nullptr)) {
    // The caller sees the missing data and reports it; the library's state
    // is released when the caller destroys the decompressor.
    FreeBuffers(buffers);
    cinfo->progress = nullptr;
    return 0;
  }
  JSAMPROW* rows = buffers->rows;
  for (JDIMENSION r = 0; r < height; ++r) rows[r] = buffers->data + r * rowBytes;

  // Scanline k of the file lands in row height - 1 - k.
  JDIMENSION c = height - 1;
  const bool inverted = cinfo->saw_Adobe_marker;
  while (cinfo->output_scanline < cinfo->output_height) {
    JDIMENSION got;
    if (cmyk) {
      got = jpeg_read_scanlines(cinfo, &buffers->cmykRow, 1);
      if (got == 1) CmykRowToRgb(buffers->cmykRow, rows[c], width, inverted);
    } else {
      got = jpeg_read_scanlines(cinfo, &rows[c], 1);
    }
    if (got == 0) break;  // a suspending source; ours never does
    c -= got;
  }

  const int finished = jpeg_finish_decompress(cinfo);
  cinfo->progress = nullptr;
  // Handed over: from here the picture belongs to the caller.
  image->data = buffers->data;
  buffers->data = nullptr;
  FreeBuffers(buffers);
  return finished;
}
