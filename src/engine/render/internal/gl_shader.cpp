/*
 * Builds a GL program from two source strings and owns it until destruction. The constructor
 * compiles both stages through Compile and links them; a failure in either step throws, so a
 * constructed object holds a linked program.
 */
#include "engine/render/internal/gl_shader.h"

#include <stdexcept>
#include <vector>

namespace engine {

GLuint GlShader::Compile(GLenum stage, const char* source) {
    const GLuint s = glCreateShader(stage);
    glShaderSource(s, 1, &source, nullptr);
    glCompileShader(s);
    GLint ok = 0;
    glGetShaderiv(s, GL_COMPILE_STATUS, &ok);
    if (!ok) {
        GLint length = 0;
        glGetShaderiv(s, GL_INFO_LOG_LENGTH, &length);
        // The extra zeroed character keeps the text terminated even when the driver reports a log
        // length of 0.
        std::vector<char> log(size_t(length) + 1);
        glGetShaderInfoLog(s, length, nullptr, log.data());
        glDeleteShader(s);
        throw std::runtime_error(std::string("shader does not compile: ") + log.data());
    }
    return s;
}

GlShader::GlShader(const char* vertexSource, const char* fragmentSource) {
    const GLuint vs = Compile(GL_VERTEX_SHADER, vertexSource);
    const GLuint fs = Compile(GL_FRAGMENT_SHADER, fragmentSource);
    program_ = glCreateProgram();
    glAttachShader(program_, vs);
    glAttachShader(program_, fs);
    glLinkProgram(program_);
    // An attached shader is merely marked here and goes away with the program.
    glDeleteShader(vs);
    glDeleteShader(fs);
    GLint ok = 0;
    glGetProgramiv(program_, GL_LINK_STATUS, &ok);
    if (!ok) {
        char log[1024] = {};
        glGetProgramInfoLog(program_, sizeof log, nullptr, log);
        // The destructor does not run when a constructor throws, so the program is deleted here.
        glDeleteProgram(program_);
        throw std::runtime_error(std::string("shader does not link: ") + log);
    }
}

GlShader::~GlShader() {
    glDeleteProgram(program_);
}

}  // namespace engine
