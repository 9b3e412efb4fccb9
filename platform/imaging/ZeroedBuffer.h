// A byte buffer that starts all zero. It comes from calloc, which takes large blocks straight
// from fresh, already zeroed pages of the system: a picture's buffer that is overwritten at
// once then costs no pass of zeros first, as std::vector's value-initialisation would.
#pragma once

#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <memory>
#include <new>
#include <utility>

class ZeroedBuffer {
public:
    ZeroedBuffer() = default;
    // A new buffer of `size` zero bytes, at another address than the one it replaces, so that
    // a pointer kept from before never silently reads the new one. Throws std::bad_alloc when
    // the memory is not there, keeping the old buffer.
    void Reset(size_t size) {
        std::unique_ptr<uint8_t[], Free> fresh;
        if (size != 0) {
            fresh.reset(static_cast<uint8_t*>(std::calloc(size, 1)));
            if (fresh == nullptr) throw std::bad_alloc();
        }
        bytes_ = std::move(fresh);
        size_ = size;
    }

    uint8_t* data() { return bytes_.get(); }
    const uint8_t* data() const { return bytes_.get(); }
    size_t size() const { return size_; }
    bool empty() const { return size_ == 0; }
    uint8_t* begin() { return data(); }
    uint8_t* end() { return data() + size_; }

private:
    struct Free {
        void operator()(uint8_t* bytes) const { std::free(bytes); }
    };
    std::unique_ptr<uint8_t[], Free> bytes_;
    size_t size_ = 0;
};
