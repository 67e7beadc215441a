/*
 * Turns a file on disk into a TOML table in two steps: the bytes are read into one string, then
 * parsed. The file's path travels along as the name that faults quote. Failures of either step
 * leave as a ContentError, so callers need not know the parser's own exception.
 */
#include "platform/content/content_file.h"

#include <cerrno>
#include <cstring>
#include <fstream>
#include <iterator>

#include "platform/content/content_fault.h"
#include "platform/engine/quoted_value.h"

namespace engine {

toml::table ContentFile::load(const std::filesystem::path& file) { return parse(read(file), file.string()); }

toml::table ContentFile::parse(std::string_view text, const std::string& name) {
    try {
        return toml::parse(text, std::string_view(name));
    } catch (const toml::parse_error& e) {
        const toml::source_position at = e.source().begin;
        ContentFault{name, static_cast<int>(at.line), static_cast<int>(at.column), "", oneLine(e.description())}
            .raise();
    }
}

std::string ContentFile::read(const std::filesystem::path& file) {
    // It throws on each call, so a line below a check runs only when that check passed.
    auto unreadable = [&](const std::string& why) { ContentFault{file.string(), 0, 0, "", "cannot be read: " + why}.raise(); };
    std::error_code error;
    const std::filesystem::file_status status = std::filesystem::status(file, error);
    if (error) unreadable(error.message());
    // Opened, a folder reads as an empty file and a pipe may never end: neither is a content file.
    if (std::filesystem::is_directory(status)) unreadable("it is a folder, not a file");
    if (!std::filesystem::is_regular_file(status)) unreadable("not a regular file");
    // Opening a stream need not set errno; without this reset an older error could be reported as
    // the cause.
    errno = 0;
    std::ifstream in(file, std::ios::binary);
    if (!in) unreadable(errno != 0 ? std::strerror(errno) : "it cannot be opened");
    std::string text{std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    if (in.bad()) unreadable("reading it failed");
    return text;
}

}  // namespace engine
