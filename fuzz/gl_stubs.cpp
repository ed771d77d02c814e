// The few GL and GLU calls the world loader makes, as stand-ins that need no
// context: texture names are counted, and every picture handed to the upload
// is read whole, so one shorter than its declared size is a sanitizer report.
#include <GL/gl.h>
#include <GL/glu.h>

#include <cstddef>

#include "fuzz_fault.h"

namespace {
GLuint s_nextTexture = 1;
GLint s_unpackAlignment = 4;  // bytes, GL's default
}  // namespace

extern "C" {

void glGenTextures(GLsizei n, GLuint* textures) {
  for (GLsizei i = 0; i < n; ++i) textures[i] = s_nextTexture++;
}

void glBindTexture(GLenum, GLuint) {}

void glTexParameteri(GLenum, GLenum, GLint) {}

void glGetIntegerv(GLenum name, GLint* values) {
  values[0] = name == GL_UNPACK_ALIGNMENT ? s_unpackAlignment : 0;
}

void glPixelStorei(GLenum name, GLint value) {
  if (name == GL_UNPACK_ALIGNMENT) s_unpackAlignment = value;
}

GLint gluBuild2DMipmaps(GLenum, GLint components, GLsizei width, GLsizei height, GLenum format,
                        GLenum type, const void* data) {
  if (components != 3 || format != GL_RGB || type != GL_UNSIGNED_BYTE || width <= 0 ||
      height <= 0 || data == nullptr) {
    vf::Fault("texture upload of %d x %d, %d components", width, height, components);
  }
  // Rows as GL would step through them at the alignment in force.
  const size_t row = (size_t(width) * 3 + size_t(s_unpackAlignment) - 1) /
                     size_t(s_unpackAlignment) * size_t(s_unpackAlignment);
  const size_t bytes = row * size_t(height - 1) + size_t(width) * 3;
  const unsigned char* pixels = static_cast<const unsigned char*>(data);
  unsigned sum = 0;
  for (size_t i = 0; i < bytes; ++i) sum += pixels[i];
  volatile unsigned sink = sum;
  (void)sink;
  return 0;
}

}  // extern "C"
