// Command-line pieces the tool's commands share.
#include "tools/commands/tool_args.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <system_error>

#include "tools/commands/tool_commands.h"

// Turns a command's argv into options and positional words, and settles the exit status when that
// fails. The reading is done once, in the ParseToolArgs that hands words to a callback; the vector
// form and ParseCommandWords only wrap it. They return -1 to go on, so a caller returns at once on
// anything from 0 up. ParseSize and PathFromHere refuse in silence and leave the message to their
// caller. PreparePicture has to run before the world loads, since loading changes the current
// folder.
bool IsHelpOption(const char* arg) {
  return arg != nullptr && (std::strcmp(arg, "--help") == 0 || std::strcmp(arg, "-h") == 0);
}

int ParseToolArgs(int argc, char** argv, const char* usage, const std::vector<ToolOption>& options,
                  const std::function<bool(int index, const char* word)>& takeWord) {
  std::vector<bool> taken(options.size(), false);
  for (int i = 1; i < argc; ++i) {
    size_t k = 0;
    // An option matches only with its exact name, a word after it unless it is a flag, and no
    // earlier use if it is `once`. That next word is taken unseen, so in '--size --help' the help
    // word is the value and no usage is printed.
    while (k < options.size() &&
           !(std::strcmp(argv[i], options[k].name) == 0 && (options[k].flag || i + 1 < argc) &&
             !(options[k].once && taken[k]))) {
      ++k;
    }
    if (k < options.size()) {
      taken[k] = true;
      if (!options[k].take(options[k].flag ? nullptr : argv[++i])) return 2;
    } else if (IsHelpOption(argv[i])) {
      std::fputs(usage, stdout);
      return 0;
    } else if (!takeWord(i, argv[i])) {
      return 2;
    }
  }
  return -1;
}

int ParseToolArgs(int argc, char** argv, const char* usage, const std::vector<ToolOption>& options,
                  std::vector<const char*>* positional) {
  return ParseToolArgs(argc, argv, usage, options, [positional](int, const char* word) {
    positional->push_back(word);
    return true;
  });
}

int ParseCommandWords(int argc, char** argv, const char* command, size_t count,
                      std::vector<const char*>* words) {
  const char* const usage = ToolUsage(command);
  const int parsed = ParseToolArgs(argc, argv, usage, {}, words);
  if (parsed >= 0) return parsed;
  if (words->size() == count) return -1;
  std::fputs(usage, stderr);
  return 2;
}

const ToolOption* FindToolOption(const std::vector<ToolOption>& options, const char* word) {
  for (const ToolOption& option : options) {
    if (std::strcmp(option.name, word) == 0) return &option;
  }
  return nullptr;
}

int UsageError(const char* command, const std::string& why) {
  std::fprintf(stderr, "vellamor-tool %s: %s\n\n%s", command, why.c_str(), ToolUsage(command));
  return 2;
}

bool RefuseArgument(const char* command, const std::string& why) {
  UsageError(command, why);
  return false;
}

namespace {

bool ParseSide(const char* begin, const char* end, int maxSide, int* side) {
  // At most six digits, leading zeros included, keep value below 1000000, so the sum below cannot
  // overflow.
  if (begin == end || end - begin > 6) return false;
  long value = 0;
  for (const char* p = begin; p != end; ++p) {
    if (*p < '0' || *p > '9') return false;
    value = value * 10 + (*p - '0');
  }
  if (value < 1 || value > maxSide) return false;
  *side = static_cast<int>(value);
  return true;
}

}  // namespace

bool ParseSize(const char* text, int maxSide, int* width, int* height) {
  if (text == nullptr) return false;
  const char* x = std::strchr(text, 'x');
  if (x == nullptr) return false;
  // '12x8' splits into '12' and '8'; '12x8x2' fails because the second side still holds an x.
  // Width is already stored when the height is refused, so use the outputs only after true.
  return ParseSide(text, x, maxSide, width) && ParseSide(x + 1, x + std::strlen(x), maxSide, height);
}

std::string PathFromHere(const char* path) {
  if (path == nullptr || *path == '\0') return "";
  std::error_code error;
  std::filesystem::path absolute = std::filesystem::absolute(path, error);
  if (error) return "";
  return absolute.string();
}

bool PreparePicture(const char* command, const char* usage, const std::vector<const char*>& positional,
                    const char* scriptPath, std::string* outPath, std::vector<ScriptLine>* lines) {
  if (positional.size() != 2) {
    std::fputs(usage, stderr);
    return false;
  }
  const char* outArg = positional[1];
  *outPath = PathFromHere(outArg);
  // A script that cannot be read is reported ahead of an unusable output path.
  if (scriptPath != nullptr && !ReadReplayScript(command, scriptPath, lines)) return false;
  if (outPath->empty()) {
    std::fprintf(stderr, "vellamor-tool %s: cannot use the path '%s'\n", command, outArg);
    return false;
  }
  return true;
}

int FinishStandardOutput(const char* command) {
  // ferror also catches a write that failed earlier, which a last flush that succeeds would hide.
  if (std::fflush(stdout) == 0 && std::ferror(stdout) == 0) return 0;
  std::fprintf(stderr, "vellamor-tool %s: cannot write the standard output\n", command);
  return 2;
}
