#pragma once
// Reads the automation driver's input one line at a time, refusing lines longer than a limit without ever
// holding more than the limit in memory: the rest of such a line is read and thrown away.
#include <cstddef>
#include <istream>
#include <optional>
#include <string>

namespace app {

class LineReader {
public:
    static constexpr std::size_t kDefaultLimit = 1 << 20;

    struct Line {
        std::string text;      // without the line end; empty when too long
        bool tooLong = false;
    };

    explicit LineReader(std::istream& in, std::size_t limit = kDefaultLimit) : in_(in), limit_(limit) {}

    // The next line, or nothing at the end of input. A last line without a line end still counts.
    std::optional<Line> next();
    std::size_t limit() const { return limit_; }

private:
    void skipRestOfLine();

    std::istream& in_;
    std::size_t limit_;
};

}  // namespace app
