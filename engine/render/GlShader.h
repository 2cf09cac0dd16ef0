// Compiles a program from one GLSL ES 3.0 source pair; the context's header ("#version 300
// es" or "#version 330 core") goes on top, so ES and desktop share the shaders.
#pragma once

#include <string>

#include "engine/render/Gl.h"

namespace zk {

// 0 (with the log in `error`) when compiling or linking fails.
GLuint buildProgram(const char* header, const char* vertex, const char* fragment, std::string* error);

}  // namespace zk
