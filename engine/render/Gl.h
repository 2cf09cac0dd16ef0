// The OpenGL ES 3.0 API. The same calls serve a desktop GL 3.3 core context (the entry
// points dispatch to the current context); only the shader header differs.
#pragma once

#include <GLES3/gl3.h>
