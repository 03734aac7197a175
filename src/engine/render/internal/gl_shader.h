#pragma once

#include <string>

#include <GLES3/gl3.h>

namespace engine {

// One linked GLSL ES 3.00 program; throws std::runtime_error with the driver's log on failure.
class GlShader {
public:
    GlShader(const char* vertexSource, const char* fragmentSource);
    ~GlShader();
    GlShader(const GlShader&) = delete;
    GlShader& operator=(const GlShader&) = delete;

    void Use() const { glUseProgram(program_); }
    GLint Uniform(const char* name) const { return glGetUniformLocation(program_, name); }

private:
    static GLuint Compile(GLenum stage, const char* source);
    GLuint program_ = 0;
};

}  // namespace engine
