// The message table: every box a texture file can cost, by decoder and
// reason. The texts are the player's, so they stay as they have always read.
#include "world/image_reason.h"

namespace {

// Both captions leave this file as bare pointers in ImageMessage::caption, so they must keep
// static storage.
const char kBmpCaption[] = "Error";
const char kJpegCaption[] = "ERROR";
const char kConversionError[] = "Image file conversion error.";
const char kJpegError[] = "Error loading jpg file.";

// One reason with its text for each decoder; only the first %s in a text is filled.
struct Row {
  ImageReason reason;
  const char* bmpText;   // %s is the path
  const char* jpegText;
};

// Ok has no row. A reason left out here still gets a box, with the decoder's general error text.
const Row kMessages[] = {
    {ImageReason::CannotOpen, "Failed to open DIB file %s.\n", kJpegError},
    {ImageReason::OutOfMemory, "Out of memory.", "Out of memory."},
    {ImageReason::BmpUnknownHeader, "Unknown DIB file format.", kJpegError},
    {ImageReason::BmpHeaderCut, kConversionError, kJpegError},
    {ImageReason::BmpZeroSide, kConversionError, kJpegError},
    {ImageReason::BmpTooLarge, kConversionError, kJpegError},
    {ImageReason::BmpBitCount, kConversionError, kJpegError},
    {ImageReason::BmpRleMismatch, kConversionError, kJpegError},
    {ImageReason::BmpRleTopDown, kConversionError, kJpegError},
    {ImageReason::BmpBitFields, kConversionError, kJpegError},
    {ImageReason::BmpHoldsJpeg, kConversionError, kJpegError},
    {ImageReason::BmpHoldsPng, kConversionError, kJpegError},
    {ImageReason::BmpCompression, kConversionError, kJpegError},
    {ImageReason::BmpFileTooLarge, kConversionError, kJpegError},
    {ImageReason::BmpTruncated, kConversionError, kJpegError},
    {ImageReason::JpegUndecodable, kConversionError, kJpegError},
};

}  // namespace

ImageMessage ImageMessageFor(ImageDecoder decoder, ImageReason reason, const char* path) {
  // Stands when no row matches, so the text is never null.
  const char* text = decoder == ImageDecoder::Bmp ? kConversionError : kJpegError;
  for (const Row& row : kMessages) {
    // The scan runs on after a match, so a later row with the same reason would win.
    if (row.reason == reason) text = decoder == ImageDecoder::Bmp ? row.bmpText : row.jpegText;
  }
  std::string filled = text;
  const size_t at = filled.find("%s");
  // Replaced as plain text, not through printf, so a percent sign in the path stays literal:
  // "a%d.bmp" gives "Failed to open DIB file a%d.bmp." A null path leaves the place empty.
  if (at != std::string::npos) filled.replace(at, 2, path != nullptr ? path : "");
  return ImageMessage{filled, decoder == ImageDecoder::Bmp ? kBmpCaption : kJpegCaption};
}
