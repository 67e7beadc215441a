#include "app/driver/line_reader.h"

namespace app {

std::optional<LineReader::Line> LineReader::next() {
    std::streambuf& buf = *in_.rdbuf();
    Line line;
    int c = buf.sbumpc();
    if (c == std::char_traits<char>::eof()) return std::nullopt;
    for (; c != std::char_traits<char>::eof() && c != '\n'; c = buf.sbumpc()) {
        // One byte over the limit may still be the '\r' of a "\r\n" line end.
        if (line.text.size() > limit_) {
            skipRestOfLine();
            return Line{{}, true};
        }
        line.text.push_back(static_cast<char>(c));
    }
    if (!line.text.empty() && line.text.back() == '\r') line.text.pop_back();
    if (line.text.size() > limit_) return Line{{}, true};
    return line;
}

void LineReader::skipRestOfLine() {
    std::streambuf& buf = *in_.rdbuf();
    for (int c = buf.sbumpc(); c != std::char_traits<char>::eof() && c != '\n'; c = buf.sbumpc()) {
    }
}

}  // namespace app
