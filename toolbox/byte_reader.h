#pragma once
// A cursor over bytes read from a file: every read checks what is left first,
// so a length or count taken from the file can never reach past its end.
// Numbers are little-endian, as the program writes them.

#include <cstdint>
#include <cstring>
#include <span>
#include <type_traits>

// The largest block a stored handle may hold. Readers refuse a longer length
// as damage, so writers refuse to store one: every file written opens again.
inline constexpr int64_t kMaxStoredHandle = 16 * 1024 * 1024;

class ByteReader {
public:
    explicit ByteReader(std::span<const uint8_t> bytes) : bytes_(bytes) {}

    std::size_t Remaining() const { return bytes_.size() - position_; }
    std::size_t Position() const { return position_; }
    bool AtEnd() const { return position_ == bytes_.size(); }

    // Copies n bytes; false, with nothing copied, when fewer are left.
    bool Read(void* out, std::size_t n) {
        if (n > Remaining())
            return false;
        std::memcpy(out, bytes_.data() + position_, n);
        position_ += n;
        return true;
    }

    template <class Record>
    bool ReadRecord(Record& out) {
        static_assert(std::is_trivially_copyable_v<Record>);
        return Read(&out, sizeof out);
    }

    // The next n bytes without copying them.
    bool Take(std::size_t n, std::span<const uint8_t>& out) {
        if (n > Remaining())
            return false;
        out = bytes_.subspan(position_, n);
        position_ += n;
        return true;
    }

    // A 32-bit length, then that many bytes. A negative length, one beyond
    // what is left, or one above the limit is refused.
    bool TakeSized(std::span<const uint8_t>& out, int64_t limit) {
        int32_t length = 0;
        const std::size_t start = position_;
        if (!ReadRecord(length) || length < 0 || length > limit || !Take(std::size_t(length), out)) {
            position_ = start;
            return false;
        }
        return true;
    }

private:
    std::span<const uint8_t> bytes_;
    std::size_t position_ = 0;
};
