// The JPEG loader against libjpeg's own decoding of files that libjpeg made:
// the same pixels, bottom row first, always three bytes a pixel.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "support/hostile_inputs.h"
#include "support/jpeg_fixtures.h"
#include "support/test_support.h"
#include "world/image_alloc.h"
#include "world/image_limits.h"
#include "world/jpeg_loader.h"

namespace {

using Bytes = std::vector<unsigned char>;

// Built from the iterator range, so zero bytes inside the JPEG data are kept and do not end the
// string.
std::string AsString(const Bytes& bytes) { return std::string(bytes.begin(), bytes.end()); }

// One picture shape to encode. The sampling factors decide how many pixels a block group covers:
// 2x2 gives groups of 16 by 16, so a 17x13 picture ends in partly filled groups that the decoder
// has to crop.
struct JpegLayout {
  const char* name;
  int width, height;
  int hSampling, vSampling;  // of the first component; the others are 1x1
  bool progressive;
  bool grey;
};

// A picture with detail in both directions, so a lost or misplaced row shows.
Bytes Pattern(int width, int height, int components) {
  Bytes pixels;
  for (int y = 0; y < height; ++y) {
    for (int x = 0; x < width; ++x) {
      // The first two channels ramp from 0 to 255 across and down. With width 17, x = 8 gives 8 *
      // 255 / 16 = 127. A side of one pixel divides by 1, not by 0, and gives 0. The third channel
      // mixes both directions: x = 3, y = 2 gives 111 + 182 = 293, masked to 37.
      const int v[3] = {x * 255 / (width > 1 ? width - 1 : 1), y * 255 / (height > 1 ? height - 1 : 1),
                        (x * 37 + y * 91) & 0xFF};
      for (int c = 0; c < components; ++c) pixels.push_back(static_cast<unsigned char>(v[c]));
    }
  }
  return pixels;
}

// Compresses `pixels` (top row first) with libjpeg.
void WriteJpeg(const std::string& path, int width, int height, const Bytes& pixels, int components,
               J_COLOR_SPACE inSpace, void (*setup)(jpeg_compress_struct*)) {
  // A fatal assertion needs a function returning void, so the bool result is checked in this
  // wrapper.
  ASSERT_TRUE(vt::WriteJpeg(path, width, height, pixels, components, inSpace, setup));
}

// libjpeg's own decoding with its defaults, top row first.
Bytes ReferenceDecode(const std::string& path, int* components) {
  FILE* in = std::fopen(path.c_str(), "rb");
  jpeg_decompress_struct cinfo;
  jpeg_error_mgr jerr;
  // The library's standard error handler ends the process on a fatal error, so this reference
  // decoder is only for files that are known to decode.
  cinfo.err = jpeg_std_error(&jerr);
  jpeg_create_decompress(&cinfo);
  jpeg_stdio_src(&cinfo, in);
  jpeg_read_header(&cinfo, TRUE);
  jpeg_start_decompress(&cinfo);
  *components = cinfo.output_components;
  // Widened to size_t before multiplying, so the product is not formed in the library's narrower
  // types.
  const size_t rowBytes = size_t(cinfo.output_width) * cinfo.output_components;
  Bytes pixels(rowBytes * cinfo.output_height);
  while (cinfo.output_scanline < cinfo.output_height) {
    // jpeg_read_scanlines advances output_scanline, so the address of the row is taken afresh
    // before each call.
    JSAMPROW row = &pixels[cinfo.output_scanline * rowBytes];
    jpeg_read_scanlines(&cinfo, &row, 1);
  }
  // Finishing comes before destroying, and the file is closed last because the decompressor reads
  // from it until then.
  jpeg_finish_decompress(&cinfo);
  jpeg_destroy_decompress(&cinfo);
  std::fclose(in);
  return pixels;
}

// Rows reversed, and one-component pixels widened to grey RGB.
Bytes FlippedRgb(const Bytes& topFirst, int width, int height, int components) {
  Bytes out;
  for (int y = height - 1; y >= 0; --y) {
    for (int x = 0; x < width; ++x) {
      // Finds the pixel in the tightly packed top-first buffer. For a 21x10 RGB picture the first
      // pixel copied is x = 0, y = 9, at byte (9 * 21 + 0) * 3 = 567.
      const unsigned char* p = &topFirst[(size_t(y) * width + x) * components];
      // A grey value is written three times, so the result has three bytes a pixel whatever the
      // source had.
      for (int c = 0; c < 3; ++c) out.push_back(components == 1 ? p[0] : p[c]);
    }
  }
  return out;
}

// Copies the pixels out and ends the life of the image, so width and height must be read before
// this call. The pixels and the record are separate blocks, and the pixels go first because their
// address is stored in the record.
Bytes TakeData(JpegImage* image) {
  Bytes data(image->data, image->data + size_t(image->rowBytes) * image->height);
  std::free(image->data);
  std::free(image);
  return data;
}

// Gives the loader tests a reset game state and a scratch directory for the files they write.
// JpegAllocation builds on it.
class JpegLoader : public ::testing::Test {
 protected:
  void SetUp() override {
    vt::ResetGameState();
    dir_ = vt::MakeScratchDir("jpeg_loader");
  }
  std::string Path(const std::string& name) const { return dir_ + "/" + name; }
  std::string dir_;
};

// The setup callback is a plain function pointer and cannot capture anything, so the layout
// reaches Sampling through these globals. They must be set before WriteJpeg is called.
int g_hSampling = 1, g_vSampling = 1;
bool g_progressive = false;
// Changes the first component only; the others keep the factors the compressor already has, which
// the layouts take to be 1x1.
void Sampling(jpeg_compress_struct* cinfo) {
  cinfo->comp_info[0].h_samp_factor = g_hSampling;
  cinfo->comp_info[0].v_samp_factor = g_vSampling;
  if (g_progressive) jpeg_simple_progression(cinfo);
}

TEST_F(JpegLoader, MatchesTheLibrarysOwnDecodeFlipped) {
  const JpegLayout cases[] = {
      {"4:4:4", 16, 8, 1, 1, false, false},
      {"4:2:0, odd size", 17, 13, 2, 2, false, false},
      {"subsampled 2:1 vertically", 16, 16, 1, 2, false, false},
      {"4:2:2", 21, 10, 2, 1, false, false},
      {"progressive", 20, 12, 2, 2, true, false},
      {"height 1", 9, 1, 2, 2, false, false},
      {"width 1", 1, 7, 1, 1, false, false},
      {"greyscale", 11, 5, 1, 1, false, true},
      {"greyscale, progressive", 12, 9, 1, 1, true, true},
  };
  for (const JpegLayout& c : cases) {
    SCOPED_TRACE(c.name);
    // The same name is rewritten for each layout, so the reference decoder and the loader read the
    // file just made.
    const std::string path = Path("picture.jpg");
    const int components = c.grey ? 1 : 3;
    g_hSampling = c.hSampling;
    g_vSampling = c.vSampling;
    g_progressive = c.progressive;
    WriteJpeg(path, c.width, c.height, Pattern(c.width, c.height, components), components,
              c.grey ? JCS_GRAYSCALE : JCS_RGB, Sampling);
    int refComponents = 0;
    const Bytes reference = ReferenceDecode(path, &refComponents);
    // FlippedRgb below steps through the reference by this count, so a mismatch has to stop the
    // test first.
    ASSERT_EQ(refComponents, components);

    JpegImage* image = LoadJpegImage(path.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->width, c.width);
    EXPECT_EQ(image->height, c.height);
    // Rows carry no padding: a width of 17 gives 51 bytes, not 52, and a grey picture of width 11
    // still gives 33.
    EXPECT_EQ(image->rowBytes, c.width * 3);
    // The comparison is byte for byte with no tolerance, so the loader has to decode with the same
    // settings as the library's defaults.
    EXPECT_EQ(TakeData(image), FlippedRgb(reference, c.width, c.height, components));
  }
  EXPECT_TRUE(vl::MessageBoxLog().empty());
}

// Four flat 8x8 blocks of known inks: white, cyan, red, half black.
const unsigned char kInks[4][4] = {{0, 0, 0, 0}, {255, 0, 0, 0}, {0, 255, 255, 0}, {0, 0, 0, 128}};
// Each channel is (255 - ink) * (255 - black) / 255. Red has no cyan and full magenta and yellow,
// giving 255, 0, 0; black at 128 leaves 255 * 127 / 255 = 127 in all three.
const unsigned char kInkRgb[4][3] = {{255, 255, 255}, {0, 255, 255}, {255, 0, 0}, {127, 127, 127}};

// Full resolution and quality, so that only the colour conversion is tested.
void Exact(jpeg_compress_struct* cinfo) {
  jpeg_set_quality(cinfo, 100, TRUE);
  // With 1x1 sampling for all components, no colour is averaged across the edge between two flat
  // blocks.
  for (int c = 0; c < cinfo->num_components; ++c) {
    cinfo->comp_info[c].h_samp_factor = 1;
    cinfo->comp_info[c].v_samp_factor = 1;
  }
}
void PlainCmyk(jpeg_compress_struct* cinfo) {
  // Without the marker the loader has to take the stored values as plain inks.
  cinfo->write_Adobe_marker = FALSE;
  Exact(cinfo);
}
void AdobeCmyk(jpeg_compress_struct* cinfo) {
  // Choosing the colour space makes libjpeg write the Adobe marker and also resets the sampling
  // factors, which is why Exact runs after it.
  jpeg_set_colorspace(cinfo, JCS_CMYK);
  Exact(cinfo);
}
void AdobeYcck(jpeg_compress_struct* cinfo) {
  // Here the first three channels are stored as luma and chroma with black kept apart, so the
  // decoder must undo that step before inks become RGB. This colour space also subsamples by
  // default, which Exact then cancels.
  jpeg_set_colorspace(cinfo, JCS_YCCK);
  Exact(cinfo);
}

TEST_F(JpegLoader, CmykFilesBecomeRgb) {
  struct Case {
    const char* name;
    bool inverted;  // inks stored as 255 - ink, as Adobe writes them
    void (*setup)(jpeg_compress_struct*);
  } cases[] = {
      {"CMYK without an Adobe marker", false, PlainCmyk},
      {"inverted CMYK with an Adobe marker", true, AdobeCmyk},
      {"inverted YCCK with an Adobe marker", true, AdobeYcck},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Bytes pixels;
    for (int y = 0; y < 8; ++y) {
      for (int block = 0; block < 4; ++block) {
        for (int x = 0; x < 8; ++x) {
          // The inverted cases store full cyan as 0 and no ink as 255.
          for (int k = 0; k < 4; ++k) pixels.push_back(c.inverted ? 255 - kInks[block][k] : kInks[block][k]);
        }
      }
    }
    const std::string path = Path("cmyk.jpg");
    // At 32 by 8 pixels the picture is exactly four 8x8 blocks, so each colour fills a compression
    // block of its own and nothing bleeds into the next.
    WriteJpeg(path, 32, 8, pixels, 4, JCS_CMYK, c.setup);
    JpegImage* image = LoadJpegImage(path.c_str());
    ASSERT_NE(image, nullptr);
    EXPECT_EQ(image->rowBytes, 32 * 3);
    const Bytes rgb = TakeData(image);
    for (int y = 0; y < 8; ++y) {
      for (int x = 0; x < 32; ++x) {
        for (int ch = 0; ch < 3; ++ch) {
          // x / 8 picks the block, so x = 17 is compared with red. The margin of 3 allows for
          // rounding in compression and conversion. All rows are alike, so the bottom-first order
          // plays no part here.
          EXPECT_NEAR(rgb[(size_t(y) * 32 + x) * 3 + ch], kInkRgb[x / 8][ch], 3)
              << "pixel " << x << "," << y << " channel " << ch;
        }
      }
    }
  }
}

TEST_F(JpegLoader, FilesThatCannotBeOpenedShowOneMessage) {
  int window = 0;
  // Only the pointer's value matters: a distinct non-null handle lets the test see that the box is
  // owned by the game window.
  g_hWnd = reinterpret_cast<HWND>(&window);
  // On some systems a directory opens for reading like a file and only the read fails, so it can
  // take another path than the missing file, yet it must end in the same box.
  for (const std::string& path : {Path("missing.jpg"), dir_}) {
    SCOPED_TRACE(path);
    vl::ClearMessageBoxLog();
    EXPECT_EQ(LoadJpegImage(path.c_str()), nullptr);
    const auto& log = vl::MessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "Error loading jpg file.");
    EXPECT_EQ(log[0].caption, "ERROR");
    EXPECT_EQ(log[0].type, UINT(MB_OK));
    EXPECT_EQ(log[0].owner, g_hWnd);
  }
}

// The reader underneath shows nothing and says why; the byte limit is the
// caller's, and the loader shows the table's box for each reason.
TEST_F(JpegLoader, ReasonsComeFromTheReaderAndTheLimitFromTheCaller) {
  WriteJpeg(Path("small.jpg"), 16, 8, Pattern(16, 8, 3), 3, JCS_RGB, nullptr);  // 384 bytes of RGB
  vt::WriteFile(Path("garbage.jpg"), "\xFF\xD8 not really");
  // Pairs a file and a byte limit with the reason the reader must give. The last two rows pin the
  // limit as inclusive: the 384 bytes of small.jpg pass at 384 and are refused at 383.
  struct Case {
    const char* name;
    std::string path;
    uint64_t limit;
    ImageReason reason;
  } cases[] = {
      {"missing", Path("missing.jpg"), kMaxPictureBytes, ImageReason::CannotOpen},
      {"a folder", dir_, kMaxPictureBytes, ImageReason::CannotOpen},
      {"garbage", Path("garbage.jpg"), kMaxPictureBytes, ImageReason::JpegUndecodable},
      {"one byte over the limit", Path("small.jpg"), 383, ImageReason::JpegUndecodable},
      {"just within the limit", Path("small.jpg"), 384, ImageReason::Ok},
  };
  static int window = 0;
  g_hWnd = reinterpret_cast<HWND>(&window);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    vl::ClearMessageBoxLog();
    // Starts at Ok, so the failing rows pass only if the reader really writes a reason.
    ImageReason reason = ImageReason::Ok;
    JpegImage* image = ReadJpegFile(c.path.c_str(), c.limit, &reason);
    EXPECT_EQ(int(reason), int(c.reason));
    EXPECT_EQ(image != nullptr, c.reason == ImageReason::Ok);
    if (image != nullptr) TakeData(image);
    EXPECT_TRUE(vl::MessageBoxLog().empty());

    // The same file and limit again, now through the loader that turns the reason into a box.
    image = LoadJpegImage(c.path.c_str(), c.limit);
    const auto& log = vl::MessageBoxLog();
    if (c.reason == ImageReason::Ok) {
      ASSERT_NE(image, nullptr);
      TakeData(image);
      EXPECT_TRUE(log.empty());
      continue;
    }
    EXPECT_EQ(image, nullptr);
    ASSERT_EQ(log.size(), 1u);
    // The expected text comes from the message table for the same reason and path, so a change of
    // wording there does not need repeating here.
    const ImageMessage expected = ImageMessageFor(ImageDecoder::Jpeg, c.reason, c.path.c_str());
    EXPECT_EQ(log[0].text, expected.text);
    EXPECT_EQ(log[0].caption, std::string(expected.caption));
    EXPECT_EQ(log[0].owner, g_hWnd);
  }
}

// An allocator that fails its n-th call and remembers the sizes asked for.
int g_allocCalls = 0;
// Counted from 1. Zero means no failure, because the counter is already at least 1 when it is
// compared.
int g_failAt = 0;
std::vector<size_t> g_sizes;
void* FailingAlloc(size_t size) {
  ++g_allocCalls;
  // The size is noted before the outcome is decided, so refused requests are listed as well.
  g_sizes.push_back(size);
  // Successful blocks come from malloc, which matches the free calls in TakeData.
  return g_allocCalls == g_failAt ? nullptr : std::malloc(size);
}

// Runs the loader on FailingAlloc, so a test can refuse one chosen allocation or look at the sizes
// requested.
class JpegAllocation : public JpegLoader {
 protected:
  void SetUp() override {
    JpegLoader::SetUp();
    previous_ = SetImageAllocator(FailingAlloc);
    Fail(0);
  }
  // Puts the earlier allocator back, so tests that follow do not inherit the counters or a pending
  // failure.
  void TearDown() override { SetImageAllocator(previous_); }
  // Starts a new count with allocation number `at` as the one to fail. It also empties the size
  // list and the box log, so it belongs directly before the load being tested.
  void Fail(int at) {
    g_allocCalls = 0;
    g_failAt = at;
    g_sizes.clear();
    vl::ClearMessageBoxLog();
  }
  void ExpectOutOfMemoryBox() {
    const auto& log = vl::MessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "Out of memory.");
    EXPECT_EQ(log[0].caption, "ERROR");
    EXPECT_EQ(log[0].owner, g_hWnd);
  }
  ImageAllocator previous_ = nullptr;
};

// The numbers are positions in the loader's order of allocations: record, pixels, row table, and a
// fourth that needs a CMYK file. If the loader allocates in another order, the names in this table
// have to follow.
TEST_F(JpegAllocation, EveryFailedAllocationGivesNullAndAMessage) {
  struct Case {
    const char* name;
    int failAt;
    bool cmyk;
  } cases[] = {
      {"the record", 1, false},
      {"the pixels", 2, false},
      {"the row table", 3, false},
      {"the CMYK scanline", 4, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("small.jpg");
    const int components = c.cmyk ? 4 : 3;
    WriteJpeg(path, 8, 8, Bytes(8 * 8 * components, 0x80), components, c.cmyk ? JCS_CMYK : JCS_RGB,
              nullptr);
    Fail(c.failAt);
    EXPECT_EQ(LoadJpegImage(path.c_str()), nullptr);
    ExpectOutOfMemoryBox();
  }
}

// The frame header of an 8x8 baseline file rewritten: its size, and its
// component count (extra components are "id 0x11 0", a missing one dropped;
// the scan is left as it is).
std::string RewrittenFrame(const std::string& path, int width, int height, int components) {
  std::string file = vt::ReadFile(path);
  // FF C0 marks a baseline frame header. From the marker, the length is at +2, the height at +5,
  // the width at +7, the component count at +9, and entries of three bytes start at +10. A file
  // without this marker is returned unchanged.
  const size_t sof = file.find("\xFF\xC0");
  if (sof == std::string::npos) return file;
  // Sizes are stored high byte first: 8193 is 0x2001 and becomes 0x20, 0x01.
  file[sof + 5] = char(height >> 8);
  file[sof + 6] = char(height & 0xFF);
  file[sof + 7] = char(width >> 8);
  file[sof + 8] = char(width & 0xFF);
  const int had = static_cast<unsigned char>(file[sof + 9]);
  const size_t entries = sof + 10;
  if (components < had) {
    // Going from 3 components to 2 removes the three bytes at entries + 6, the last entry.
    file.erase(entries + 3 * size_t(components), 3 * size_t(had - components));
  } else {
    std::string extra;
    // Going from 3 to 5 appends ids 4 and 5, six bytes in all. The braced list keeps the zero that
    // ends an entry, where a plain literal would stop at it.
    for (int id = had + 1; id <= components; ++id) extra += std::string{char(id), '\x11', '\0'};
    file.insert(entries + 3 * size_t(had), extra);
  }
  file[sof + 9] = char(components);
  // The length counts its own two bytes but not the marker: 17 for 3 components, 14 for 2, 38 for
  // 10. It has to follow the count, or the reader would look for the next marker in the wrong
  // place.
  const int length = 8 + 3 * components;
  file[sof + 2] = char(length >> 8);
  file[sof + 3] = char(length & 0xFF);
  return file;
}

// Files the loader must refuse: nothing decoded, no picture allocated, the
// one message a missing file gives, and the process goes on. Sizes beyond the
// limit are refused from the header, before the pixels are allocated; other
// component counts before a single row is written.
TEST_F(JpegAllocation, UnusableFilesAreRefusedWithOneMessage) {
  const std::string base = Path("base.jpg");
  WriteJpeg(base, 8, 8, Pattern(8, 8, 3), 3, JCS_RGB, nullptr);
  const std::string baseline = vt::ReadFile(base);
  struct Case {
    const char* name;
    std::string bytes;
  };
  // Contents with zero bytes are given an explicit length, since a literal would otherwise end at
  // the first zero. The two many-scan files have sizes that pass the pixel limit, so it is the
  // number of scans that gets them refused.
  const Case cases[] = {
      {"PNG", std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16)},
      {"empty", ""},
      {"bitmap header", std::string("BM\x46\0\0\0\0\0\0\0\x36\0\0\0", 14)},
      {"only the start marker", "\xFF\xD8"},
      {"cut inside the headers", baseline.substr(0, baseline.find("\xFF\xDA") / 2)},
      {"2 components", RewrittenFrame(base, 8, 8, 2)},
      {"5 components", RewrittenFrame(base, 8, 8, 5)},
      {"10 components", RewrittenFrame(base, 8, 8, 10)},
      {"20000 x 20000", RewrittenFrame(base, 20000, 20000, 3)},
      {"65500 x 65500", RewrittenFrame(base, 65500, 65500, 3)},
      {"8193 x 8192, one row over the limit", RewrittenFrame(base, 8193, 8192, 3)},
      {"10000 empty scans", AsString(vt::ManyScanJpeg(8192, 8192, 10000))},
      {"one scan too many", AsString(vt::ManyScanJpeg(16, 16, kMaxJpegScans + 1))},
  };
  static int window = 0;
  g_hWnd = reinterpret_cast<HWND>(&window);
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string path = Path("bad.jpg");
    vt::WriteFile(path, c.bytes);
    // Makes no allocation fail here; it clears the list of sizes, so that the check below sees
    // this load only.
    Fail(0);
    EXPECT_EQ(LoadJpegImage(path.c_str()), nullptr);
    // Only the record, never the pixels.
    for (size_t size : g_sizes) EXPECT_LE(size, sizeof(JpegImage) + 64 * 1024);
    const auto& log = vl::MessageBoxLog();
    ASSERT_EQ(log.size(), 1u);
    EXPECT_EQ(log[0].text, "Error loading jpg file.");
    EXPECT_EQ(log[0].caption, "ERROR");
    EXPECT_EQ(log[0].owner, g_hWnd);
  }
}

// Every scan up to the limit is read.
TEST_F(JpegLoader, ScansUpToTheLimitLoad) {
  const std::string path = Path("scans.jpg");
  // Exactly at the limit, the counterpart of the refused file with one scan more.
  vt::WriteFile(path, AsString(vt::ManyScanJpeg(16, 16, kMaxJpegScans)));
  testing::internal::CaptureStderr();  // the library warns of the missing data
  JpegImage* image = LoadJpegImage(path.c_str());
  // Ends the capture before the first assertion that could leave the test, so stderr is not left
  // redirected.
  testing::internal::GetCapturedStderr();
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 16);
  TakeData(image);
  EXPECT_TRUE(vl::MessageBoxLog().empty());
}

// A long side is fine while the pixels stay within the limit.
TEST_F(JpegLoader, PicturesWithinTheLimitLoad) {
  const std::string path = Path("wide.jpg");
  // 8192 by 8 is only 65536 pixels, so a refusal here would mean that the side was limited and not
  // the area.
  WriteJpeg(path, 8192, 8, Pattern(8192, 8, 3), 3, JCS_RGB, nullptr);
  JpegImage* image = LoadJpegImage(path.c_str());
  ASSERT_NE(image, nullptr);
  EXPECT_EQ(image->width, 8192);
  TakeData(image);
  EXPECT_TRUE(vl::MessageBoxLog().empty());
}

TEST_F(JpegLoader, ATruncatedFileDecodesWithAWarning) {
  // In this style the child process starts the test program again and runs this test from its
  // beginning, so the file is written anew before the child loads it.
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  const std::string path = Path("cut.jpg");
  WriteJpeg(path, 64, 64, Pattern(64, 64, 3), 3, JCS_RGB, nullptr);
  // Cut in the middle of the compressed data, after every table.
  const std::string file = vt::ReadFile(path);
  // FF DA starts the compressed scan; the quantisation and Huffman tables stand before it and
  // survive the cut.
  const size_t scan = file.find("\xFF\xDA");
  ASSERT_NE(scan, std::string::npos);
  // Keeps everything up to the scan and half of what follows: with the scan at 600 in a file of
  // 1000 bytes, 800 remain.
  vt::WriteFile(path, file.substr(0, scan + (file.size() - scan) / 2));
  // The library prints its warning to stderr, which the death test matches from the child. Exit
  // code 0 stands for a picture of full size, 3 for a refusal or a wrong size.
  EXPECT_EXIT(
      {
        JpegImage* image = LoadJpegImage(path.c_str());
        const bool whole = image != nullptr && image->width == 64 && image->height == 64;
        if (image != nullptr) TakeData(image);
        std::exit(whole ? 0 : 3);
      },
      ::testing::ExitedWithCode(0), "Premature end of JPEG file");
}

}  // namespace
