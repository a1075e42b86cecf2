#pragma once
// OpenGL ES 3.0, the API phones have; desktop Mesa serves it too.
#include <GLES3/gl3.h>

#include <string>

namespace pulp::gl {

// A linked program from vertex and fragment source; 0 and a message on failure.
GLuint BuildProgram(const char* vertexSource, const char* fragmentSource, std::string& error);

}  // namespace pulp::gl
