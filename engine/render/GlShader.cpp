/*
 * Compiles a vertex and a fragment shader under a common header and links them into a program the
 * caller owns. Each failure path deletes the GL objects made so far and returns 0.
 */
#include "engine/render/GlShader.h"

#include <vector>

namespace zk {

static GLuint compile(GLenum type, const char* header, const char* src, std::string* error) {
  GLuint s = glCreateShader(type);
  // GL joins the two strings in order, so the header with its version directive comes before the
  // shader source.
  const char* parts[2] = {header, src};
  glShaderSource(s, 2, parts, nullptr);
  glCompileShader(s);
  GLint ok = 0;
  glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
  if (!ok) {
    GLint n = 0;
    glGetShaderiv(s, GL_INFO_LOG_LENGTH, &n);
    // The extra zeroed byte keeps the log a valid empty string when the driver reports a length of
    // 0.
    std::vector<char> log(static_cast<size_t>(n) + 1);
    glGetShaderInfoLog(s, n, nullptr, log.data());
    if (error) *error = std::string(type == GL_VERTEX_SHADER ? "vertex" : "fragment") + " shader: " + log.data();
    glDeleteShader(s);
    return 0;
  }
  return s;
}

GLuint buildProgram(const char* header, const char* vertex, const char* fragment, std::string* error) {
  GLuint vs = compile(GL_VERTEX_SHADER, header, vertex, error);
  if (!vs) return 0;
  GLuint fs = compile(GL_FRAGMENT_SHADER, header, fragment, error);
  if (!fs) {
    glDeleteShader(vs);
    return 0;
  }
  GLuint p = glCreateProgram();
  glAttachShader(p, vs);
  glAttachShader(p, fs);
  glLinkProgram(p);
  // Shaders still attached are only marked for deletion and go away with the program, so this is
  // correct whether or not linking succeeded.
  glDeleteShader(vs);
  glDeleteShader(fs);
  GLint ok = 0;
  glGetProgramiv(p, GL_LINK_STATUS, &ok);
  if (!ok) {
    char log[1024] = {};
    glGetProgramInfoLog(p, sizeof log, nullptr, log);
    if (error) *error = std::string("link: ") + log;
    glDeleteProgram(p);
    return 0;
  }
  return p;
}

}  // namespace zk
