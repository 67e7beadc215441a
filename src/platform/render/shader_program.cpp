/*
 * Builds an OpenGL program from two GLSL sources and sends uniform values to it. The constructor
 * compiles the vertex stage, then the fragment stage, and links them; when a step fails it frees
 * what was made and throws with the driver's log. Each `set` finds its uniform through `location`,
 * which asks the driver once for a name and then answers from a map. A GL context must be current
 * from construction to destruction.
 */
#include "platform/render/shader_program.h"

#include <epoxy/gl.h>

#include <glm/gtc/type_ptr.hpp>
#include <stdexcept>
#include <vector>

namespace engine {

namespace {

// Shaders and programs have separate query and read functions of the same shape, so both are
// passed in. A reported length of 0 still gets one zeroed char, which makes the result an empty
// string.
template <class Query, class Read>
std::string infoLog(GLuint object, Query query, Read read) {
    GLint length = 0;
    query(object, GL_INFO_LOG_LENGTH, &length);
    std::vector<char> text(static_cast<std::size_t>(std::max(length, 1)));
    read(object, static_cast<GLsizei>(text.size()), nullptr, text.data());
    return text.data();
}

}  // namespace

ShaderProgram::ShaderProgram(std::string name, const char* vertexSource, const char* fragmentSource, const std::string& defines)
    : name_(std::move(name)) {
    // GLSL wants the version before any other code, so the defines follow it and the source comes
    // last.
    const std::string header = "#version 330 core\n" + defines;
    GLuint vertex = compile(GL_VERTEX_SHADER, header + vertexSource, "vertex");
    GLuint fragment = 0;
    try {
        fragment = compile(GL_FRAGMENT_SHADER, header + fragmentSource, "fragment");
    } catch (...) {
        // No destructor runs for an object whose constructor throws, so the vertex shader is
        // deleted here before the error goes on.
        glDeleteShader(vertex);
        throw;
    }
    id_ = glCreateProgram();
    glAttachShader(id_, vertex);
    glAttachShader(id_, fragment);
    glLinkProgram(id_);
    // Detached as well as deleted, or the driver keeps each stage's compiled form for as long as the program.
    glDetachShader(id_, vertex);
    glDetachShader(id_, fragment);
    glDeleteShader(vertex);
    glDeleteShader(fragment);
    GLint linked = 0;
    glGetProgramiv(id_, GL_LINK_STATUS, &linked);
    if (!linked) {
        // The log belongs to the program and has to be read before the program is deleted.
        std::string log = infoLog(id_, glGetProgramiv, glGetProgramInfoLog);
        glDeleteProgram(id_);
        throw std::runtime_error("the " + name_ + " shader program does not link: " + log);
    }
}

ShaderProgram::~ShaderProgram() { glDeleteProgram(id_); }

GLuint ShaderProgram::compile(GLenum stage, const std::string& source, const char* stageName) const {
    GLuint shader = glCreateShader(stage);
    const char* text = source.c_str();
    // Without an array of lengths the driver reads the text up to its closing null; it keeps its
    // own copy.
    glShaderSource(shader, 1, &text, nullptr);
    glCompileShader(shader);
    GLint compiled = 0;
    glGetShaderiv(shader, GL_COMPILE_STATUS, &compiled);
    if (!compiled) {
        std::string log = infoLog(shader, glGetShaderiv, glGetShaderInfoLog);
        glDeleteShader(shader);
        throw std::runtime_error("the " + name_ + " " + stageName + " shader does not compile: " + log);
    }
    return shader;
}

void ShaderProgram::use() const { glUseProgram(id_); }

// A name the linked program does not use gives -1, which is stored too. GL ignores values set at
// -1, so a uniform that a define has left out can be set without an error.
int ShaderProgram::location(const char* uniform) const {
    auto it = locations_.find(uniform);
    if (it == locations_.end()) it = locations_.emplace(uniform, glGetUniformLocation(id_, uniform)).first;
    return it->second;
}

void ShaderProgram::set(const char* uniform, int value) const { glUniform1i(location(uniform), value); }
void ShaderProgram::set(const char* uniform, float value) const { glUniform1f(location(uniform), value); }
void ShaderProgram::set(const char* uniform, glm::ivec2 value) const { glUniform2iv(location(uniform), 1, glm::value_ptr(value)); }
void ShaderProgram::set(const char* uniform, glm::vec2 value) const { glUniform2fv(location(uniform), 1, glm::value_ptr(value)); }
void ShaderProgram::set(const char* uniform, glm::vec3 value) const { glUniform3fv(location(uniform), 1, glm::value_ptr(value)); }
void ShaderProgram::set(const char* uniform, glm::vec4 value) const { glUniform4fv(location(uniform), 1, glm::value_ptr(value)); }
void ShaderProgram::set(const char* uniform, const glm::mat4& value) const {
    // Not transposed: glm stores matrices column by column, as GL reads them.
    glUniformMatrix4fv(location(uniform), 1, GL_FALSE, glm::value_ptr(value));
}

}  // namespace engine
