#pragma once
// One linked GLSL program and its uniforms by name. Compiling is checked: a shader that does not build
// raises an error naming the program, the stage and the compiler's words.
#include <glm/glm.hpp>
#include <string>
#include <unordered_map>

namespace engine {

class ShaderProgram {
public:
    // The sources start after the version line; `defines` ("#define TEXTURED\n") go before them. Throws
    // std::runtime_error when a stage does not compile or the program does not link.
    ShaderProgram(std::string name, const char* vertexSource, const char* fragmentSource, const std::string& defines = {});
    ~ShaderProgram();
    ShaderProgram(const ShaderProgram&) = delete;
    ShaderProgram& operator=(const ShaderProgram&) = delete;

    void use() const;
    // The program must be in use.
    void set(const char* uniform, int value) const;
    void set(const char* uniform, float value) const;
    void set(const char* uniform, glm::ivec2 value) const;
    void set(const char* uniform, glm::vec2 value) const;
    void set(const char* uniform, glm::vec3 value) const;
    void set(const char* uniform, glm::vec4 value) const;
    void set(const char* uniform, const glm::mat4& value) const;

private:
    int location(const char* uniform) const;
    unsigned compile(unsigned stage, const std::string& source, const char* stageName) const;

    std::string name_;
    unsigned id_ = 0;
    mutable std::unordered_map<std::string, int> locations_;
};

}  // namespace engine
