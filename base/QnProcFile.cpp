/*
 * Keeps a kernel file's descriptor open and copies its current text into a fixed buffer each time
 * a Text is made. Numbers are then found in that text either by a line's key (Field) or by a
 * word's position (Number). Both use one parser, which accepts digits only when they end at a
 * blank, a line's end or the text's end.
 */
#include "base/QnProcFile.h"

#include <algorithm>
#include <cerrno>
#include <charconv>
#include <fcntl.h>
#include <unistd.h>
#include <utility>

// O_CLOEXEC keeps the descriptor out of programs a child execs. On failure fd_ is -1, and every
// Text made from the file is empty.
QnProcFile::QnProcFile(const std::string& path) : fd_(::open(path.c_str(), O_RDONLY | O_CLOEXEC)) {}

QnProcFile::~QnProcFile()
{
    if (fd_ >= 0)
        ::close(fd_);
}

// The source is left at -1, so its destructor closes nothing the new owner holds.
QnProcFile::QnProcFile(QnProcFile&& other) noexcept : fd_(std::exchange(other.fd_, -1)) {}

QnProcFile& QnProcFile::operator=(QnProcFile&& other) noexcept
{
    // Without this check a self-move would close the descriptor and then keep it, closed.
    if (this != &other) {
        if (fd_ >= 0)
            ::close(fd_);
        fd_ = std::exchange(other.fd_, -1);
    }
    return *this;
}

QnProcFile::Text::Text(const QnProcFile& file)
{
    // pread from offset 0: the text is made anew, and threads reading the
    // same file share no offset.
    while (file.fd_ >= 0 && size_ < kMaxText) {
        // Each read goes on at the offset size_, so a short read is continued. The loop ends at
        // kMaxText bytes, at end of file (0) or on an error.
        const ssize_t n = ::pread(file.fd_, bytes_ + size_, kMaxText - size_, off_t(size_));
        if (n < 0 && errno == EINTR)
            continue;
        if (n <= 0)
            break;
        size_ += size_t(n);
    }
}

namespace {

// The number at the start of text, after blanks; false unless its digits
// end at a blank, a line's end or the text's end.
bool ParseNumber(std::string_view text, uint64_t& value)
{
    const size_t start = text.find_first_not_of(" \t");
    if (start == std::string_view::npos)
        return false;
    const char* end = text.data() + text.size();
    const auto [next, error] = std::from_chars(text.data() + start, end, value);
    // "123abc" or a value too large for uint64_t gives false. In "123 456" parsing stops at the
    // blank and gives 123.
    return error == std::errc{} && (next == end || *next == ' ' || *next == '\t' || *next == '\n');
}

} // namespace

std::optional<uint64_t> QnProcFile::Text::Field(std::string_view key) const
{
    std::string_view rest = View();
    while (!rest.empty()) {
        // A last line with no newline ends at the text's end.
        const size_t lineEnd = std::min(rest.find('\n'), rest.size());
        std::string_view line = rest.substr(0, lineEnd);
        rest.remove_prefix(std::min(lineEnd + 1, rest.size()));
        // Only a prefix is compared. For the key "Mem", the line "MemTotal: 5" leaves "Total: 5",
        // which fails the blank check below, so a longer key is never taken for a shorter one.
        if (line.substr(0, key.size()) != key)
            continue;
        line.remove_prefix(key.size());
        if (!line.empty() && line.front() == ':')
            line.remove_prefix(1);
        uint64_t value = 0;
        // A blank must follow the key or its colon, so "key12" is not read as the value 12.
        if (!line.empty() && (line.front() == ' ' || line.front() == '\t') && ParseNumber(line, value))
            return value;
    }
    return std::nullopt;
}

bool QnProcFile::Text::Number(uint64_t& value, int word) const
{
    std::string_view text = View();
    for (; word > 0; --word) {
        // Words are split at single spaces only. For "10 20 30", word 1 leaves "20 30" and parses
        // 20.
        const size_t blank = text.find(' ');
        if (blank == std::string_view::npos)
            return false;
        text.remove_prefix(blank + 1);
    }
    return ParseNumber(text, value);
}
