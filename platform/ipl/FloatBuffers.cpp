#include "ipl/FloatBuffers.h"

#include <array>
#include <cstdlib>
#include <mutex>
#include <utility>

namespace {

// Float pixel buffers, 64-byte aligned. The last two large ones freed are kept for the next
// allocations of the same size: a remap run allocates two maps of 4 bytes per pixel and frees
// them at its end, and fresh pages cost more to map, fault in and unmap than the run's own
// pixel work. Buffers are never shared: one is handed out to one header at a time.
class FloatBufferCache {
public:
    FloatBufferCache() = default;
    FloatBufferCache(const FloatBufferCache&) = delete;
    FloatBufferCache& operator=(const FloatBufferCache&) = delete;
    ~FloatBufferCache() {
        for (const Slot& slot : slots_) std::free(slot.data);
    }

    void* Take(size_t size) {
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            for (Slot& slot : slots_) {
                if (slot.data != nullptr && slot.size == size)
                    return std::exchange(slot.data, nullptr);
            }
        }
        return std::aligned_alloc(64, size);
    }

    void Give(void* data, size_t size) {
        if (size < kSmallest) {
            std::free(data);
            return;
        }
        void* evicted = nullptr;
        {
            const std::lock_guard<std::mutex> lock(mutex_);
            Slot& oldest = slots_[next_];
            next_ = (next_ + 1) % slots_.size();
            evicted = std::exchange(oldest.data, data);
            oldest.size = size;
        }
        std::free(evicted);
    }

private:
    static constexpr size_t kSmallest = size_t{1} << 20;
    struct Slot {
        void* data = nullptr;
        size_t size = 0;
    };
    std::mutex mutex_;
    std::array<Slot, 2> slots_{};
    size_t next_ = 0;
};

FloatBufferCache& FloatBuffers() {
    static FloatBufferCache cache;
    return cache;
}

}  // namespace

void* TakeFloatBuffer(size_t size) { return FloatBuffers().Take(size); }

void GiveFloatBuffer(void* data, size_t size) { FloatBuffers().Give(data, size); }
