// Finding texture files as the game does and naming what they are.
#include "tools/reading/texture_probe.h"

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>
#include <vector>

#include "core/win_names.h"
#include "world/game_file.h"
#include "world/image_limits.h"

namespace fs = std::filesystem;

namespace {

// The entry of `folder` the game takes for `name`, with whether only a
// case-insensitive match was found; names are compared as listed.
vl::names::NameMatch MatchPart(const fs::path& folder, const std::string& name, bool mustBeFolder) {
  std::vector<std::string> listing;
  std::error_code error;
  // The error_code forms keep a folder that cannot be opened from throwing: the loop ends and the
  // names listed up to then, perhaps none, are matched.
  for (fs::directory_iterator it(folder, error); !error && it != fs::directory_iterator();
       it.increment(error)) {
    listing.push_back(it->path().filename().string());
  }
  // The check runs on the entry's target, since fs::status follows links: a link to a folder
  // passes as a folder and a dangling link fails. With mustBeFolder, a plain file cannot stand in
  // for a folder in the middle of a path.
  return vl::names::MatchInListing(listing, name, [&](const std::string& entry) {
    std::error_code statError;
    fs::file_status status = fs::status(folder / entry, statError);
    return !statError && fs::exists(status) && (!mustBeFolder || fs::is_directory(status));
  });
}

// The length is passed rather than measured because some magics hold zero bytes, where strlen
// would stop early. The size test comes first so that a short file is not read past its end.
bool StartsWith(const unsigned char* bytes, size_t size, const char* magic, size_t length) {
  return size >= length && std::equal(magic, magic + length, reinterpret_cast<const char*>(bytes));
}

// Names a file the BMP decoder refused for its header size.
std::string NameUnknownFormat(const unsigned char* b, size_t size, const BmpFacts& facts) {
  // A file with the BMP signature is described by how far its header got, and is not tried against
  // the other formats.
  if (facts.signature) {
    if (!facts.headerRead) return "a BMP cut short in its header";
    return "a BMP with a " + std::to_string(facts.headerSize) + "-byte header";
  }
  if (StartsWith(b, size, "\x89PNG", 4)) return "a PNG image";
  if (StartsWith(b, size, "GIF8", 4)) return "a GIF image";
  if (StartsWith(b, size, "II*\0", 4) || StartsWith(b, size, "MM\0*", 4)) return "a TIFF image";
  // RIFF is a container shared by other formats, so the type at byte 8 decides. The size test must
  // stand before the second StartsWith: it keeps size - 8 from wrapping below zero.
  if (StartsWith(b, size, "RIFF", 4) && size >= 12 && StartsWith(b + 8, size - 8, "WEBP", 4)) {
    return "a WebP image";
  }
  if (StartsWith(b, size, "8BPS", 4)) return "a Photoshop image";
  if (StartsWith(b, size, "\0\0\1\0", 4)) return "a Windows icon";
  if (size >= 2 && b[0] == 'P' && b[1] >= '1' && b[1] <= '7') return "a PNM (PPM/PGM) image";
  if (StartsWith(b, size, "\x1A\x45\xDF\xA3", 4)) return "a video file";
  // Control bytes other than tab to carriage return (0x09 to 0x0D) rule text out. Bytes from 0x80
  // up pass, so UTF-8 counts as text, and only the first kBmpHeadBytes are looked at.
  bool text = size > 0;
  for (size_t i = 0; i < size && i < kBmpHeadBytes; ++i) {
    const unsigned char c = b[i];
    if (c < 0x09 || (c > 0x0D && c < 0x20) || c == 0x7F) text = false;
  }
  if (text) return "a text file";
  // The longest message is 48 characters, so it fits. Bytes the file lacks print as 00: a file of
  // the two bytes 41 01 shows 41 01 00 00.
  char start[64];
  std::snprintf(start, sizeof(start), "a file of unknown format (it starts %02X %02X %02X %02X)",
                size > 0 ? b[0] : 0, size > 1 ? b[1] : 0, size > 2 ? b[2] : 0, size > 3 ? b[3] : 0);
  return start;
}

// Says why the decoder refused a BMP of a known header size.
std::string NameConversionError(ImageReason reason, const BmpFacts& facts) {
  // A negative height means rows stored top-down, so -600 is reported as 600 rows.
  const uint64_t rows = facts.height < 0 ? uint64_t(-facts.height) : uint64_t(facts.height);
  switch (reason) {
    case ImageReason::BmpHeaderCut: return "a BMP cut short in its header";
    case ImageReason::BmpZeroSide: return "a BMP whose width or height is 0 or less";
    case ImageReason::BmpTooLarge:
      return "a " + std::to_string(facts.width) + "x" + std::to_string(rows) +
             " BMP, larger than the game takes (16384 a side, 67108864 pixels in all)";
    case ImageReason::BmpBitCount:
      return "a BMP with " + std::to_string(facts.bitCount) + " bits per pixel";
    case ImageReason::BmpRleMismatch:
      return "a BMP whose run-length compression does not fit its " + std::to_string(facts.bitCount) +
             " bits per pixel";
    case ImageReason::BmpRleTopDown: return "a top-down BMP with run-length compression";
    case ImageReason::BmpBitFields: return "a BMP whose pixels are stored as bit fields";
    case ImageReason::BmpHoldsJpeg: return "a BMP that holds a JPEG";
    case ImageReason::BmpHoldsPng: return "a BMP that holds a PNG";
    case ImageReason::BmpCompression: return "a BMP with compression " + std::to_string(facts.compression);
    case ImageReason::BmpFileTooLarge: return "a BMP larger than any picture the game takes";
    default: return "a BMP whose colour table or pixels are cut short or damaged";
  }
}

}  // namespace

// Walks down one part at a time from the current folder, so each part is matched against the real
// listing of the folder found before it. "Wall\brick.bmp" gives the parts data, textures, Wall,
// brick.bmp.
TextureFile FindTextureFile(const std::string& asked) {
  std::vector<std::string> parts = {"data", "textures"};
  for (const std::string& part : vl::names::PathComponents(vl::names::WithoutTrailingDotsAndSpaces(asked))) {
    parts.push_back(part);
  }

  TextureFile file;
  fs::path folder;
  bool caseDiffers = false;
  for (size_t i = 0; i < parts.size(); ++i) {
    // Only the last part may be a file; the earlier ones have to be folders to be entered.
    const bool last = i + 1 == parts.size();
    // The game itself writes its folders in either case ("Data/Sounds"), so
    // only the world's own name counts.
    const vl::names::NameMatch match = MatchPart(folder.empty() ? fs::path(".") : folder, parts[i], !last);
    const std::string& found = match.entry;
    if (i >= 2 && match.caseDiffers) caseDiffers = true;
    // The state is still Missing here, and path holds the parts that did match, such as
    // "data/textures".
    if (found.empty()) return file;
    folder = folder.empty() ? fs::path(found) : folder / found;
    file.path += (i == 0 ? "" : "/") + found;
  }
  std::error_code error;
  // Two parts mean the name had no components of its own, so it stands for the textures folder
  // itself. Folder wins over a case difference.
  if (parts.size() == 2 || fs::is_directory(folder, error)) {
    file.state = TextureFileState::Folder;
    return file;
  }
  file.state = caseDiffers ? TextureFileState::CaseDiffers : TextureFileState::Found;
  return file;
}

TextureJudgement JudgeTextureBytes(const unsigned char* bytes, size_t size,
                                   unsigned long long fileSize) {
  TextureJudgement judgement;
  // Returns before the decoder runs, so reason and bmpStatus keep their Ok defaults; kind, left at
  // Unreadable, is what tells the caller the file is no use.
  if (fileSize == 0) {
    judgement.what = "an empty file";
    return judgement;
  }
  BmpFacts facts;
  RgbImage* image =
      DecodeBmpPicture(bytes, size, fileSize, kMaxPictureBytes, &judgement.reason, &facts);
  // Only the reason and facts are wanted, so the picture is freed at once, its pixels first
  // because the pointer to them lies in the struct.
  if (image != nullptr) {
    std::free(image->data);
    std::free(image);
  }
  judgement.bmpStatus = BmpStatusFor(judgement.reason);
  switch (judgement.reason) {
    case ImageReason::Ok:
      judgement.kind = TextureKind::Bmp;
      return judgement;
    case ImageReason::BmpUnknownHeader:
      // The JPEG test sits under this reason because the BMP decoder has to refuse the header
      // before the file can count as a JPEG.
      if (StartsWith(bytes, size, "\xFF\xD8", 2)) {
        judgement.kind = TextureKind::Jpeg;
        judgement.what = "a JPEG";
        return judgement;
      }
      judgement.what = NameUnknownFormat(bytes, size, facts);
      return judgement;
    case ImageReason::OutOfMemory:
      judgement.what = "a BMP too large for the memory at hand";
      return judgement;
    default:
      judgement.what = NameConversionError(judgement.reason, facts);
      return judgement;
  }
}

bool JudgeTextureFile(const std::string& path, TextureJudgement* judgement) {
  FILE* file = OpenGameFile(path.c_str(), "rb");
  if (file == nullptr) return false;
  unsigned long long fileSize = 0;
  if (std::fseek(file, 0, SEEK_END) == 0) {
    const long end = std::ftell(file);
    fileSize = end > 0 ? static_cast<unsigned long long>(end) : 0;
  }
  // Besides going back to the start, rewind clears the error flag, so the ferror below reports on
  // the read alone.
  std::rewind(file);
  const size_t wanted = BmpBytesToRead(fileSize);
  std::vector<unsigned char> bytes(wanted);
  // A read that comes up short without an error is still judged, on the bytes got.
  const size_t got = wanted > 0 ? std::fread(bytes.data(), 1, wanted, file) : 0;
  const bool failed = std::ferror(file) != 0;
  std::fclose(file);
  if (failed) return false;
  *judgement = JudgeTextureBytes(bytes.data(), got, fileSize);
  return true;
}
