// JPEG files through libjpeg's compressor, written into memory.
#include <cstdio>

#include <jpeglib.h>

#include "tools/gen_data/gen_data.h"

namespace gen {
namespace {

const size_t kChunk = 4096;

// A destination manager whose buffer is the tail of a byte vector.
struct VectorDestination {
  jpeg_destination_mgr manager;
  Bytes* out;
};

void InitDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<VectorDestination*>(cinfo->dest);
  dest->out->resize(kChunk);
  dest->manager.next_output_byte = dest->out->data();
  dest->manager.free_in_buffer = kChunk;
}

boolean EmptyOutputBuffer(j_compress_ptr cinfo) {
  // The library hands over a full buffer; the whole chunk is payload.
  auto* dest = reinterpret_cast<VectorDestination*>(cinfo->dest);
  const size_t used = dest->out->size();
  dest->out->resize(used + kChunk);
  dest->manager.next_output_byte = dest->out->data() + used;
  dest->manager.free_in_buffer = kChunk;
  return TRUE;
}

void TermDestination(j_compress_ptr cinfo) {
  auto* dest = reinterpret_cast<VectorDestination*>(cinfo->dest);
  dest->out->resize(dest->out->size() - dest->manager.free_in_buffer);
}

}  // namespace

Bytes EncodeJpeg(const Picture& picture, int quality) {
  Bytes out;
  jpeg_compress_struct cinfo;
  jpeg_error_mgr errors;
  cinfo.err = jpeg_std_error(&errors);
  jpeg_create_compress(&cinfo);

  VectorDestination dest;
  dest.manager.init_destination = InitDestination;
  dest.manager.empty_output_buffer = EmptyOutputBuffer;
  dest.manager.term_destination = TermDestination;
  dest.out = &out;
  cinfo.dest = &dest.manager;

  cinfo.image_width = JDIMENSION(picture.width);
  cinfo.image_height = JDIMENSION(picture.height);
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, quality, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  while (cinfo.next_scanline < cinfo.image_height) {
    // The file's first scanline is the picture's top row, as Picture stores it.
    JSAMPROW row = const_cast<JSAMPROW>(
        reinterpret_cast<const JSAMPLE*>(&picture.pixels[size_t(cinfo.next_scanline) * picture.width]));
    jpeg_write_scanlines(&cinfo, &row, 1);
  }
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  return out;
}

}  // namespace gen
