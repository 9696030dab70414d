// A file the kernel writes (in /proc or /sys), kept open and read afresh
// from its start at each read: the kernel makes its text anew at every read
// from the start, and no path is looked up again. A reading that the
// allocator takes between collections costs a few reads, no opens.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

class QnProcFile {
public:
    // The most of a file that is read: the files read here hold a few
    // hundred bytes to 2 KB, the lines asked for in their first kilobyte or
    // so. Small, as the allocator reads them on its own stack.
    static constexpr size_t kMaxText = 4096;

    QnProcFile() = default;
    // Not open when path cannot be opened.
    explicit QnProcFile(const std::string& path);
    ~QnProcFile();
    QnProcFile(QnProcFile&& other) noexcept;
    QnProcFile& operator=(QnProcFile&& other) noexcept;
    QnProcFile(const QnProcFile&) = delete;
    QnProcFile& operator=(const QnProcFile&) = delete;

    bool IsOpen() const { return fd_ >= 0; }

    // The text as it is now, up to kMaxText bytes.
    class Text {
    public:
        explicit Text(const QnProcFile& file);
        std::string_view View() const { return {bytes_, size_}; }
        // The value of the line "key value" (key at the line's start, a
        // colon after it allowed), when there is one.
        std::optional<uint64_t> Field(std::string_view key) const;
        // The file's first word (or the word after as many blanks), when
        // it is all digits.
        bool Number(uint64_t& value, int word = 0) const;

    private:
        char bytes_[kMaxText];
        size_t size_ = 0;
    };

private:
    int fd_ = -1;
};
