// Decoding 1024x1024 textures: our BMP decoder on 24-bit, 8-bit and RLE8
// files beside stb_image on the same bytes (both from memory), and our JPEG
// path beside a plain libjpeg decode of the same file (both from the file).
#include <benchmark/benchmark.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "world/bmp_decoder.h"
#include "world/jpeg_loader.h"

#include <stb_image.h>

namespace {

using Bytes = std::vector<unsigned char>;
// BMP rows are padded to a multiple of four bytes. At this width they are 3072 bytes in 24-bit and
// 1024 in 8-bit, so the builders below write no padding; another width might need it.
const int kSide = 1024;

// BMP numbers are little-endian: the low byte goes first, and bits above the sixteenth are
// dropped.
void Put16(Bytes& out, uint32_t v) {
  out.push_back(v & 0xFF);
  out.push_back(v >> 8 & 0xFF);
}
void Put32(Bytes& out, uint32_t v) {
  Put16(out, v & 0xFFFF);
  Put16(out, v >> 16);
}

// A texture-like picture: soft gradients, blocks and a little noise; the
// palette index of a pixel repeats in short runs, as in drawn textures.
uint8_t Index(int x, int y) {
  // The unsigned products wrap by design. The shift leaves the top three bits, 0 to 7, so roughly
  // one pixel in eight gets its index raised by one. At x = 8, y = 16 the index is 3 + 10 = 13, or
  // 14 with noise.
  const uint32_t noise = (static_cast<uint32_t>(x) * 2654435761u ^ static_cast<uint32_t>(y) * 40503u) >> 29;
  return static_cast<uint8_t>(((x / 8) * 3 + (y / 8) * 5 + (noise == 0 ? 1 : 0)) & 0xFF);
}

// Puts the 14-byte file header, the 40-byte info header and the palette before the pixels. The
// pixel offset is therefore 54 without a palette and 1078 with 256 colours. pixels must already be
// in the layout that bitCount and compression announce.
Bytes Header(uint32_t bitCount, uint32_t compression, uint32_t paletteColours, const Bytes& pixels) {
  Bytes out = {'B', 'M'};
  const uint32_t offset = 14 + 40 + paletteColours * 4;
  Put32(out, offset + static_cast<uint32_t>(pixels.size()));
  Put32(out, 0);
  Put32(out, offset);
  Put32(out, 40);
  Put32(out, kSide);
  // A positive height means the rows are stored bottom-up, so the first row the builders write is
  // the lowest of the picture.
  Put32(out, kSide);
  Put16(out, 1);
  Put16(out, bitCount);
  Put32(out, compression);
  Put32(out, static_cast<uint32_t>(pixels.size()));
  Put32(out, 2835);
  Put32(out, 2835);
  Put32(out, paletteColours);
  Put32(out, 0);
  for (uint32_t i = 0; i < paletteColours; ++i) {
    // Palette entries are stored blue, green, red and a reserved zero. The red value wraps at 256:
    // entry 40 gives 280, stored as 24.
    out.push_back(static_cast<unsigned char>(i));
    out.push_back(static_cast<unsigned char>(255 - i));
    out.push_back(static_cast<unsigned char>(i * 7));
    out.push_back(0);
  }
  out.insert(out.end(), pixels.begin(), pixels.end());
  return out;
}

Bytes Bmp24() {
  Bytes pixels;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) {
      const uint8_t i = Index(x, y);
      // BMP stores each pixel as blue, green, red. Shifting by two brings 0..1023 down to 0..255,
      // so both gradients fit a byte.
      pixels.push_back(i);
      pixels.push_back(static_cast<unsigned char>(x >> 2));
      pixels.push_back(static_cast<unsigned char>(y >> 2));
    }
  }
  return Header(24, 0, 0, pixels);
}

Bytes Bmp8() {
  Bytes pixels;
  for (int y = 0; y < kSide; ++y) {
    for (int x = 0; x < kSide; ++x) pixels.push_back(Index(x, y));
  }
  return Header(8, 0, 256, pixels);
}

// RLE8: a run of equal indices becomes (count, index); a row ends with 0 0
// and the picture with 0 1. Rows here are made of runs only.
Bytes BmpRle8() {
  Bytes pixels;
  for (int y = 0; y < kSide; ++y) {
    int x = 0;
    while (x < kSide) {
      const uint8_t value = Index(x, y);
      // The run counts the pixel at x itself, so it is at least 1; that matters because a count of
      // 0 introduces the end markers. It stops at 255, the most a count byte holds. Eight equal
      // pixels of index 13 become the two bytes 8, 13.
      int run = 1;
      while (x + run < kSide && run < 255 && Index(x + run, y) == value) ++run;
      pixels.push_back(static_cast<unsigned char>(run));
      pixels.push_back(value);
      x += run;
    }
    pixels.push_back(0);
    pixels.push_back(0);
  }
  pixels.push_back(0);
  pixels.push_back(1);
  return Header(8, 1, 256, pixels);
}

// The three files are built together on the first call and kept, so the references stay valid. The
// benchmarks call this before their timed loop, which keeps the building out of the measurement.
// kind must be 0 to 2.
const Bytes& File(int kind) {
  static const Bytes files[3] = {Bmp24(), Bmp8(), BmpRle8()};
  return files[kind];
}

void Pixels(benchmark::State& state) {
  // The iteration count is 64-bit and comes first, so the whole product is computed in 64 bits.
  // Each iteration counts 1,048,576 pixels.
  state.SetItemsProcessed(state.iterations() * kSide * kSide);
}

void BM_OurBmp(benchmark::State& state) {
  const Bytes& file = File(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    BmpStatus status = BmpStatus::Ok;
    RgbImage* image = DecodeBmp(file.data(), file.size(), &status);
    if (image == nullptr) {
      state.SkipWithError("our decoder refused the file");
      // SkipWithError only marks the run as failed; the loop has to be left by hand.
      break;
    }
    benchmark::DoNotOptimize(image->data[0]);
    // The picture is two separate blocks, and the pixels go first because their pointer lives in
    // the other. Freeing is part of the timed work, as it is for stb_image below.
    std::free(image->data);
    std::free(image);
  }
  Pixels(state);
}

void BM_StbBmp(benchmark::State& state) {
  const Bytes& file = File(static_cast<int>(state.range(0)));
  for (auto _ : state) {
    int w = 0, h = 0, n = 0;
    // The final 3 asks for three channels whatever the file holds, so palette files are expanded
    // to RGB here too.
    unsigned char* data = stbi_load_from_memory(file.data(), static_cast<int>(file.size()), &w, &h, &n, 3);
    if (data == nullptr) {
      // stb_image does not decode RLE bitmaps, so kind 2 ends here and has no time to compare.
      state.SkipWithError("stb_image cannot read this kind of BMP");
      break;
    }
    benchmark::DoNotOptimize(data[0]);
    stbi_image_free(data);
  }
  Pixels(state);
}

// 0: 24-bit, 1: 8-bit, 2: RLE8
BENCHMARK(BM_OurBmp)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_StbBmp)->DenseRange(0, 2)->Unit(benchmark::kMillisecond);

// Writes the JPEG on the first call and returns the remembered path afterwards, so both JPEG
// benchmarks read the same file. They call it before their loops, which leaves the encoding
// untimed.
const std::string& JpegPath() {
  static std::string path;
  if (!path.empty()) return path;
  path = std::filesystem::absolute("bench-worlds/texture_1024.jpg").string();
  std::filesystem::create_directories("bench-worlds");
  FILE* out = std::fopen(path.c_str(), "wb");
  jpeg_compress_struct cinfo;
  jpeg_error_mgr jerr;
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_compress(&cinfo);
  jpeg_stdio_dest(&cinfo, out);
  cinfo.image_width = kSide;
  cinfo.image_height = kSide;
  cinfo.input_components = 3;
  cinfo.in_color_space = JCS_RGB;
  // The defaults depend on the input colour space, so that is set before this call; the quality
  // comes after it, or the defaults would replace it.
  jpeg_set_defaults(&cinfo);
  jpeg_set_quality(&cinfo, 90, TRUE);
  jpeg_start_compress(&cinfo, TRUE);
  std::vector<unsigned char> row(kSide * 3);
  // The library advances next_scanline with each row written, which is what ends the loop.
  while (cinfo.next_scanline < cinfo.image_height) {
    const int y = static_cast<int>(cinfo.next_scanline);
    for (int x = 0; x < kSide; ++x) {
      row[x * 3] = Index(x, y);
      row[x * 3 + 1] = static_cast<unsigned char>(x >> 2);
      row[x * 3 + 2] = static_cast<unsigned char>(y >> 2);
    }
    JSAMPROW rows[1] = {row.data()};
    jpeg_write_scanlines(&cinfo, rows, 1);
  }
  // Finishing flushes the last compressed bytes to the file, so it must come before fclose.
  jpeg_finish_compress(&cinfo);
  jpeg_destroy_compress(&cinfo);
  std::fclose(out);
  return path;
}

// Opening and reading the file are inside the timed loop, just as in the plain libjpeg run.
void BM_OurJpeg(benchmark::State& state) {
  const std::string& path = JpegPath();
  for (auto _ : state) {
    JpegImage* image = LoadJpegImage(path.c_str());
    if (image == nullptr) {
      state.SkipWithError("our JPEG path refused the file");
      break;
    }
    benchmark::DoNotOptimize(image->data[0]);
    std::free(image->data);
    std::free(image);
  }
  Pixels(state);
}

// libjpeg as its manual shows it: RGB scanlines into one buffer, made for
// each picture as any decoder that hands a picture over must.
void BM_PlainLibjpeg(benchmark::State& state) {
  const std::string& path = JpegPath();
  for (auto _ : state) {
    // Sized for the picture JpegPath writes, 3,145,728 bytes, since the header has not been read
    // yet.
    unsigned char* pixels = static_cast<unsigned char*>(std::malloc(static_cast<size_t>(kSide) * kSide * 3));
    FILE* in = std::fopen(path.c_str(), "rb");
    jpeg_decompress_struct cinfo;
    jpeg_error_mgr jerr;
    // The standard error handler ends the program on a fatal decoding error, so the calls below
    // are not checked one by one.
    cinfo.err = jpeg_std_error(&jerr);
    jpeg_create_decompress(&cinfo);
    jpeg_stdio_src(&cinfo, in);
    jpeg_read_header(&cinfo, TRUE);
    // Reading the header sets a default output colour space, so the choice is made after it and
    // before decompression starts.
    cinfo.out_color_space = JCS_RGB;
    jpeg_start_decompress(&cinfo);
    while (cinfo.output_scanline < cinfo.output_height) {
      // Points the library straight at the row's place in the buffer, avoiding a copy: scanline 2
      // starts at byte 2 * 1024 * 3 = 6144.
      JSAMPROW row = &pixels[static_cast<size_t>(cinfo.output_scanline) * cinfo.output_width * 3];
      jpeg_read_scanlines(&cinfo, &row, 1);
    }
    jpeg_finish_decompress(&cinfo);
    jpeg_destroy_decompress(&cinfo);
    std::fclose(in);
    benchmark::DoNotOptimize(pixels[0]);
    std::free(pixels);
  }
  Pixels(state);
}

BENCHMARK(BM_OurJpeg)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_PlainLibjpeg)->Unit(benchmark::kMillisecond);

}  // namespace
