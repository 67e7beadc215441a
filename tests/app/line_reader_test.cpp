// Input lines for the driver: line ends, the length limit, and what follows a refused line.
#include <gtest/gtest.h>

#include <sstream>

#include "app/driver/line_reader.h"

namespace {

struct Case {
    const char* input;
    std::vector<std::string> lines;  // "!" stands for a line refused as too long
};

void PrintTo(const Case& c, std::ostream* os) { *os << ::testing::PrintToString(std::string(c.input)); }

class LineReaderReads : public ::testing::TestWithParam<Case> {};

TEST_P(LineReaderReads, LinesUpToTheLimit) {
    std::istringstream in(GetParam().input);
    app::LineReader reader(in, 4);
    std::vector<std::string> read;
    while (auto line = reader.next()) read.push_back(line->tooLong ? "!" : line->text);
    EXPECT_EQ(read, GetParam().lines);
}

INSTANTIATE_TEST_SUITE_P(
    Inputs, LineReaderReads,
    ::testing::Values(Case{"", {}}, Case{"\n", {""}}, Case{"ab\ncd", {"ab", "cd"}}, Case{"ab\r\ncd\r\n", {"ab", "cd"}},
                      Case{"abcd\nabcde\nok\n", {"abcd", "!", "ok"}}, Case{"abcd\r\n", {"abcd"}},
                      Case{"abcd\r\r\nx", {"!", "x"}}, Case{"abcdefghijklmnop", {"!"}}));

}  // namespace
