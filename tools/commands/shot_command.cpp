// vellamor-tool shot: the frame the game would show, rendered by the game's
// own frame into an offscreen framebuffer and saved as a PNG, so pictures of
// a world are reproducible and need no display.
#include <cstdio>
#include <cstring>
#include <string>
#include <vector>

#include "app/maze_game.h"
#include "tools/host/tool_host.h"
#include "tools/reading/png_file.h"
#include "tools/commands/progress.h"
#include "tools/reading/replay_script.h"
#include "tools/commands/tool_args.h"
#include "tools/commands/tool_commands.h"

namespace {

const int kMaxSide = 4096;

// EXT_framebuffer_object, reached through the tool host since GL 1.1 has no
// framebuffer objects of its own.
const GLenum kFramebuffer = 0x8D40;
const GLenum kRenderbuffer = 0x8D41;
const GLenum kColorAttachment0 = 0x8CE0;
const GLenum kDepthAttachment = 0x8D00;
const GLenum kFramebufferComplete = 0x8CD5;
const GLenum kRgba8 = 0x8058;
const GLenum kDepthComponent16 = 0x81A5;

typedef void(APIENTRY* GenNamesProc)(GLsizei, GLuint*);
typedef void(APIENTRY* BindNameProc)(GLenum, GLuint);
typedef void(APIENTRY* StorageProc)(GLenum, GLenum, GLsizei, GLsizei);
typedef void(APIENTRY* AttachProc)(GLenum, GLenum, GLenum, GLuint);
typedef GLenum(APIENTRY* StatusProc)(GLenum);

// A framebuffer with a colour and a depth renderbuffer, bound for drawing and
// reading. The depth buffer has 16 bits, as the game's pixel format asks.
bool BindOffscreenFramebuffer(int width, int height) {
  auto genFramebuffers = reinterpret_cast<GenNamesProc>(toolhost::GlProc("glGenFramebuffersEXT"));
  auto bindFramebuffer = reinterpret_cast<BindNameProc>(toolhost::GlProc("glBindFramebufferEXT"));
  auto genRenderbuffers = reinterpret_cast<GenNamesProc>(toolhost::GlProc("glGenRenderbuffersEXT"));
  auto bindRenderbuffer = reinterpret_cast<BindNameProc>(toolhost::GlProc("glBindRenderbufferEXT"));
  auto storage = reinterpret_cast<StorageProc>(toolhost::GlProc("glRenderbufferStorageEXT"));
  auto attach = reinterpret_cast<AttachProc>(toolhost::GlProc("glFramebufferRenderbufferEXT"));
  auto status = reinterpret_cast<StatusProc>(toolhost::GlProc("glCheckFramebufferStatusEXT"));
  if (genFramebuffers == nullptr || bindFramebuffer == nullptr || genRenderbuffers == nullptr ||
      bindRenderbuffer == nullptr || storage == nullptr || attach == nullptr || status == nullptr) {
    return false;
  }
  GLuint framebuffer = 0;
  GLuint buffers[2] = {0, 0};
  genFramebuffers(1, &framebuffer);
  bindFramebuffer(kFramebuffer, framebuffer);
  genRenderbuffers(2, buffers);
  bindRenderbuffer(kRenderbuffer, buffers[0]);
  storage(kRenderbuffer, kRgba8, width, height);
  attach(kFramebuffer, kColorAttachment0, kRenderbuffer, buffers[0]);
  bindRenderbuffer(kRenderbuffer, buffers[1]);
  storage(kRenderbuffer, kDepthComponent16, width, height);
  attach(kFramebuffer, kDepthAttachment, kRenderbuffer, buffers[1]);
  bindRenderbuffer(kRenderbuffer, 0);
  return status(kFramebuffer) == kFramebufferComplete;
}

}  // namespace

int RunShotCommand(int argc, char** argv) {
  const char* scriptPath = nullptr;
  int width = g_defaultWidth;
  int height = g_defaultHeight;
  std::vector<const char*> positional;
  const int parsed = ParseToolArgs(
      argc, argv, ToolUsage("shot"),
      {{"--script", true,
        [&](const char* value) {
          scriptPath = value;
          return true;
        }},
       {"--size", false,
        [&](const char* value) {
          if (ParseSize(value, kMaxSide, &width, &height)) return true;
          std::fprintf(stderr, "vellamor-tool shot: --size takes WxH, each from 1 to %d, not '%s'\n",
                       kMaxSide, value);
          return false;
        }}},
      &positional);
  if (parsed >= 0) return parsed;
  std::string outPath;
  std::vector<ScriptLine> lines;
  if (!PreparePicture("shot", ToolUsage("shot"), positional, scriptPath, &outPath, &lines)) return 2;
  Progress progress("shot");
  if (LoadToolWorld(positional[0], width, height, &progress, nullptr) != 0) return 2;

  // The script's frames draw into the context's own framebuffer, which
  // offscreen is none at all: of their drawing only the GL state they leave
  // (the texture bound last) reaches the picture, since the pictured frame
  // clears everything else. That keeps long scripts fast.
  PlayReplayScript(lines, [&progress](long frame) { progress.Step("playing the script", frame); });
  if (!BindOffscreenFramebuffer(width, height)) {
    progress.Clear();
    std::fprintf(stderr, "vellamor-tool shot: the GL context offers no usable framebuffer object\n");
    return 2;
  }
  progress.Step("drawing the picture");
  PlayScriptFrame(RestingLine());
  glFinish();

  std::vector<unsigned char> pixels(size_t(width) * height * 3);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, width, height, GL_RGB, GL_UNSIGNED_BYTE, pixels.data());
  // GL hands the bottom row first; a PNG starts at the top.
  std::vector<unsigned char> picture(pixels.size());
  const size_t rowBytes = size_t(width) * 3;
  for (int row = 0; row < height; ++row) {
    std::memcpy(&picture[size_t(row) * rowBytes], &pixels[size_t(height - 1 - row) * rowBytes],
                rowBytes);
  }
  progress.Step("writing the picture");
  const bool written = WritePng(outPath, width, height, picture.data());
  progress.Clear();
  if (!written) {
    std::fprintf(stderr, "vellamor-tool shot: cannot write %s\n", positional[1]);
    return 2;
  }
  return 0;
}
