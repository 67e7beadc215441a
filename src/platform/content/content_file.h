#pragma once
// A content file read whole and parsed as TOML; a file that cannot be read or parsed raises its
// ContentError ("<file>: cannot be read: <why>", "<file>:<line>:<column>: <the parser's why>").
#include <toml++/toml.h>

#include <filesystem>
#include <string>
#include <string_view>

namespace engine {

class ContentFile {
public:
    static toml::table load(const std::filesystem::path& file);
    static toml::table parse(std::string_view text, const std::string& name);
    static std::string read(const std::filesystem::path& file);
};

}  // namespace engine
