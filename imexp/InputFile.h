// A picture file opened for reading, and its bytes read whole.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace imexp {

// The regular file at path, open for reading, with its size; a file that
// cannot be opened, or is no regular file, raises with the reason.
struct OpenFile {
    int fd = -1;
    uint64_t size = 0;
    explicit OpenFile(const std::string& path);
    ~OpenFile();
    OpenFile(const OpenFile&) = delete;
    OpenFile& operator=(const OpenFile&) = delete;
};

// Up to size bytes of the open file fd, from its start; fewer when the file
// shrank meanwhile (a decoder then sees it cut short). A read error raises
// with the system's words.
std::vector<uint8_t> ReadWholeFile(int fd, uint64_t size);

} // namespace imexp
