/*
 * Turns a replay into text and back, and moves that text to and from disk. Decoding works in
 * stages: the first line and the check line are compared as plain text, then a Reader takes the
 * lines strictly in the order `encode` wrote them, and a mismatch throws ReplayFileError. A change
 * to the order or form of the lines therefore has to be made in `encode` and `decode` together,
 * with a new `Replay::kVersion`.
 */
#include "gameplay/replay/replay_file.h"

#include <cerrno>
#include <cinttypes>
#include <cmath>
#include <cstdio>
#include <cstring>
#include <fstream>
#include <limits>
#include <sstream>
#include <unistd.h>
#include <vector>

namespace game {

namespace {

// The first word is also the one `decode` asks the Reader for at the start, so both change
// together.
constexpr const char* kMagic = "mudtrack replay";
// The shortest line a path point can be written in ("p" and eight one-digit numbers): a count of points
// is never more than the bytes left after it can hold.
constexpr std::size_t kShortestPathLine = 18;

// The 64-bit FNV-1a hash; the product wraps modulo 2^64. Bytes are taken as unsigned, since a
// sign-extended char above 127 would change the high bits and so the result.
std::uint64_t fnv1a(std::string_view text) {
    std::uint64_t hash = 14695981039346656037ull;
    for (unsigned char c : text) hash = (hash ^ c) * 1099511628211ull;
    return hash;
}

// strtod in the Reader turns this form back into the same value, so an encoded replay compares
// equal after decoding; 0.5 becomes 0x1p-1.
std::string hex(double value) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, "%a", value);
    return buffer;
}

// Key names are single words on the line: a blank or a percent sign inside one is written as %20 or %25.
std::string escapeKey(const std::string& key) {
    std::string out;
    for (char c : key) out += c == ' ' ? "%20" : c == '%' ? "%25" : std::string(1, c);
    return out;
}

// Works in one pass, so its own output is not unescaped again: the key name %20 is stored as %2520
// and comes back as %20, not as a blank. A percent sign before anything else stays as it is.
std::string unescapeKey(const std::string& word) {
    std::string out;
    for (std::size_t i = 0; i < word.size(); ++i) {
        if (word[i] == '%' && word.compare(i, 3, "%20") == 0) out += ' ', i += 2;
        else if (word[i] == '%' && word.compare(i, 3, "%25") == 0) out += '%', i += 2;
        else out += word[i];
    }
    return out;
}

void writeFrame(std::ostringstream& out, const Replay::Frame& f, int repeat) {
    out << "f " << hex(f.seconds) << ' ' << hex(f.horizontal) << ' ' << hex(f.vertical);
    for (const std::string& key : f.down) out << " +" << escapeKey(key);
    for (const std::string& key : f.up) out << " -" << escapeKey(key);
    if (repeat > 1) out << " *" << repeat;
    out << '\n';
}

// Hands out the text's lines as words and converts their values, counting lines so that `fail` can
// say where reading stopped.
class Reader {
public:
    explicit Reader(const std::string& text) : in_(text), size_(text.size()) {}

    // Words are split on white space, so spacing is not checked, but the first word has to be
    // `expected`. It is part of the result: a line with two values gives three words.
    std::vector<std::string> line(const char* expected) {
        std::string text;
        if (!std::getline(in_, text)) fail(std::string("it ends where ") + expected + " should come");
        ++number_;
        std::vector<std::string> words;
        std::istringstream split(text);
        for (std::string w; split >> w;) words.push_back(w);
        if (words.empty() || words[0] != expected) fail(std::string("expected ") + expected);
        return words;
    }

    double number(const std::string& word) {
        // strtod sets errno on a range error but never clears it, so a value left by an earlier
        // call would refuse a good number.
        errno = 0;
        char* end = nullptr;
        const double value = std::strtod(word.c_str(), &end);
        // The game writes only finite numbers: nan and inf are damage.
        if (word.empty() || *end != '\0' || errno == ERANGE || !std::isfinite(value)) fail("'" + word + "' is not a number");
        return value;
    }

    // The range is checked before the conversion, which would be undefined outside it.
    long long whole(const std::string& word, long long low, long long high) {
        const double value = number(word);
        if (!(value >= static_cast<double>(low) && value <= static_cast<double>(high)) || value != std::trunc(value))
            fail("'" + word + "' is not a whole number from " + std::to_string(low) + " to " + std::to_string(high));
        return static_cast<long long>(value);
    }

    // A finite number a float holds.
    float single(const std::string& word) {
        const double value = number(word);
        if (!(std::fabs(value) <= static_cast<double>(std::numeric_limits<float>::max())))
            fail("'" + word + "' is not a finite number");
        return static_cast<float>(value);
    }

    [[noreturn]] void fail(const std::string& why) const {
        throw ReplayFileError("line " + std::to_string(number_) + ": " + why);
    }

    int lineNumber() const { return number_; }

    // tellg gives -1 once the stream has failed or hit its end, which counts as nothing left.
    std::size_t bytesLeft() {
        const auto at = in_.tellg();
        return at < 0 ? 0 : size_ - static_cast<std::size_t>(at);
    }

private:
    std::istringstream in_;
    std::size_t size_;
    int number_ = 0;
};

void expectWords(Reader& r, const std::vector<std::string>& words, std::size_t count) {
    if (words.size() != count) r.fail("expected " + std::to_string(count - 1) + " values after '" + words[0] + "'");
}

// One frame line: a frame and how many times it repeats.
struct FrameRun {
    Replay::Frame frame;
    std::size_t repeat = 1;
};

// After the length and the two axes come keys and, as the last word only, a repeat of at least 2:
// "+a -b *3" is read, "*3 +a" is refused.
FrameRun readFrame(Reader& r, const std::vector<std::string>& w) {
    if (w.size() < 4) r.fail("a frame needs its length and two axes");
    FrameRun run;
    Replay::Frame& f = run.frame;
    f.seconds = r.number(w[1]);
    f.horizontal = r.single(w[2]);
    f.vertical = r.single(w[3]);
    for (std::size_t i = 4; i < w.size(); ++i) {
        const std::string& word = w[i];
        if (word.size() < 2) r.fail("'" + word + "' is no key and no repeat");
        if (word[0] == '+') f.down.push_back(unescapeKey(word.substr(1)));
        else if (word[0] == '-') f.up.push_back(unescapeKey(word.substr(1)));
        else if (word[0] == '*' && i + 1 == w.size())
            run.repeat = static_cast<std::size_t>(r.whole(word.substr(1), 2, static_cast<long long>(Replay::kMaxFrames)));
        else r.fail("'" + word + "' is no key and no repeat");
    }
    return run;
}

// The frame lines as written: repeats are spelt out only once the whole file has been read, so that a file
// refused on a later line has held no more than its own lines.
std::vector<FrameRun> readFrameRuns(Reader& r, std::size_t frames) {
    std::vector<FrameRun> runs;
    for (std::size_t read = 0; read < frames;) {
        FrameRun run = readFrame(r, r.line("f"));
        // The subtraction cannot wrap, as `read` never passes `frames`: with a count of 100 and 90
        // read, *10 fits and *11 is refused.
        if (run.repeat > frames - read) r.fail("more frames than the count says");
        read += run.repeat;
        runs.push_back(std::move(run));
    }
    return runs;
}

std::vector<Replay::Frame> spelledOut(const std::vector<FrameRun>& runs, std::size_t frames) {
    std::vector<Replay::Frame> out;
    out.reserve(frames);
    for (const FrameRun& run : runs) out.insert(out.end(), run.repeat, run.frame);
    return out;
}

}  // namespace

std::string ReplayFile::encode(const Replay& replay) {
    std::ostringstream out;
    out << kMagic << ' ' << Replay::kVersion << '\n';
    out << "level " << replay.levelSet << ' ' << replay.level << '\n';
    out << "vehicle " << replay.vehicle << '\n';
    out << "seed " << replay.seed << '\n';
    out << "finish " << replay.finishMs << '\n';
    out << "frames " << replay.frames.size() << '\n';
    // A run of identical frames without keys is one line with its count.
    for (std::size_t i = 0; i < replay.frames.size();) {
        const Replay::Frame& f = replay.frames[i];
        // Starting at i + 1 moves the loop on even when nothing matches; 120 equal keyless frames
        // become one line ending in *120, while a frame with keys gets a line of its own.
        std::size_t j = i + 1;
        if (f.down.empty() && f.up.empty())
            while (j < replay.frames.size() && replay.frames[j] == f) ++j;
        writeFrame(out, f, static_cast<int>(j - i));
        i = j;
    }
    out << "path " << replay.path.size() << '\n';
    for (const Replay::PathPoint& p : replay.path)
        out << "p " << hex(p.time) << ' ' << hex(p.position.x) << ' ' << hex(p.position.y) << ' ' << hex(p.position.z) << ' '
            << hex(p.rotation.x) << ' ' << hex(p.rotation.y) << ' ' << hex(p.rotation.z) << ' ' << hex(p.rotation.w) << '\n';
    return sealed(out.str());
}

// The hash covers the body with its last line break, the same range `decode` hashes, and is padded
// to 16 digits because the line is compared as text.
std::string ReplayFile::sealed(const std::string& body) {
    char check[40];
    std::snprintf(check, sizeof check, "check %016" PRIx64 "\n", fnv1a(body));
    return body + check;
}

Replay ReplayFile::decode(const std::string& text) {
    const std::string first = text.substr(0, text.find('\n'));
    const std::string magic = std::string(kMagic) + ' ';
    if (first.compare(0, magic.size(), magic) != 0) throw ReplayFileError("it is not a replay of this game");
    // The version is compared before the check line, so that a file of another version is reported
    // as that and not as damaged.
    if (first.substr(magic.size()) != std::to_string(Replay::kVersion))
        throw ReplayFileError("it is from another version of the game (replay version " + first.substr(magic.size()) +
                              ", this game reads " + std::to_string(Replay::kVersion) + ")");
    const std::size_t last = text.rfind("check ");
    // The text is known to start with the magic words here, so `last` cannot be 0 and `last - 1`
    // stays inside it.
    if (last == std::string::npos || text[last - 1] != '\n')
        throw ReplayFileError("it has no check line at its end: the file was cut short");
    char expected[40];
    std::snprintf(expected, sizeof expected, "check %016" PRIx64 "\n", fnv1a(std::string_view(text).substr(0, last)));
    if (text.compare(last, std::string::npos, expected) != 0)
        throw ReplayFileError("its check line does not match its contents: the file is damaged");
    Reader r(text);
    r.line("mudtrack");
    Replay replay;
    auto w = r.line("level");
    expectWords(r, w, 3);
    replay.levelSet = static_cast<int>(r.whole(w[1], 0, 1000));
    replay.level = static_cast<int>(r.whole(w[2], 0, 1000));
    w = r.line("vehicle");
    expectWords(r, w, 2);
    replay.vehicle = static_cast<int>(r.whole(w[1], 0, 1000));
    w = r.line("seed");
    expectWords(r, w, 2);
    replay.seed = static_cast<std::uint32_t>(r.whole(w[1], 0, 4294967295ll));
    w = r.line("finish");
    expectWords(r, w, 2);
    replay.finishMs = static_cast<int>(r.whole(w[1], -1, 2147483647));
    w = r.line("frames");
    expectWords(r, w, 2);
    const auto frames = static_cast<std::size_t>(r.whole(w[1], 0, static_cast<long long>(Replay::kMaxFrames)));
    const std::vector<FrameRun> runs = readFrameRuns(r, frames);
    w = r.line("path");
    expectWords(r, w, 2);
    const auto points = static_cast<std::size_t>(r.whole(w[1], 0, 2147483647));
    // Tested before the loop, so a count far too large fails at once: with 180 bytes left, at most
    // 10 points pass.
    if (points > r.bytesLeft() / kShortestPathLine) r.fail("the file is too short for " + w[1] + " path points");
    for (std::size_t i = 0; i < points; ++i) {
        w = r.line("p");
        expectWords(r, w, 9);
        Replay::PathPoint p;
        p.time = r.number(w[1]);
        p.position = {r.single(w[2]), r.single(w[3]), r.single(w[4])};
        p.rotation = {r.single(w[5]), r.single(w[6]), r.single(w[7]), r.single(w[8])};
        // poseAt searches the path by time and needs it sorted; equal times pass.
        if (!replay.path.empty() && p.time < replay.path.back().time) r.fail("the path goes back in time");
        replay.path.push_back(p);
    }
    r.line("check");
    replay.frames = spelledOut(runs, frames);
    return replay;
}

Replay ReplayFile::read(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    if (!in) throw ReplayFileError("cannot be opened: " + std::string(std::strerror(errno)));
    std::ostringstream text;
    text << in.rdbuf();
    return decode(text.str());
}

void ReplayFile::write(const std::filesystem::path& file, const Replay& replay) {
    const std::string text = encode(replay);
    std::filesystem::path temporary = file;
    temporary += ".tmp";
    std::FILE* out = std::fopen(temporary.c_str(), "wb");
    if (!out) throw ReplayFileError("cannot write " + temporary.string() + ": " + std::strerror(errno));
    // fflush hands the bytes to the system and fsync asks for them on disk, both before the rename
    // puts them under the real name; in the other order a crash could leave a short file there.
    const bool written = std::fwrite(text.data(), 1, text.size(), out) == text.size() && std::fflush(out) == 0 &&
                         ::fsync(fileno(out)) == 0;
    // Saved now because fclose may change errno.
    const int error = errno;
    std::fclose(out);
    std::error_code renamed;
    if (written) std::filesystem::rename(temporary, file, renamed);
    if (!written || renamed) {
        const std::string why = written ? renamed.message() : std::strerror(error);
        // The removal gets an error code of its own, so that a failure there does not throw in
        // place of the real reason.
        std::error_code ignored;
        std::filesystem::remove(temporary, ignored);
        throw ReplayFileError("cannot write " + file.string() + ": " + why);
    }
}

}  // namespace game
