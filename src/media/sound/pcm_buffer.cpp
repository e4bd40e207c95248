/*
 * Holds a decoded sound that other threads read without locking while it may still be growing. A
 * whole sound keeps its samples in `whole_`; a sound still decoding keeps them in heap blocks in
 * `storage_`, and its `rest_` source is drained under `decoding_` by DecodeUpTo, which hands each
 * piece to Append. Append publishes the block pointer, then the frame count, then completion, each
 * with release order. Read loads them in the opposite order with acquire, so a View never counts
 * frames its pointer does not hold. Want only records the furthest frame asked for, for a decoder
 * that runs ahead.
 */
#include "media/sound/pcm_buffer.h"

#include <algorithm>
#include <cstring>

namespace pellavan {

PcmBuffer::PcmBuffer(std::vector<int16_t> samples, int channels)
    : channels_(channels), whole_(std::move(samples)) {
    samples_.store(whole_.data(), std::memory_order_relaxed);
    // Counts whole frames only: 10 samples in stereo give 5 frames, and 11 would also give 5.
    frames_.store(whole_.size() / static_cast<size_t>(channels_), std::memory_order_relaxed);
    complete_.store(true, std::memory_order_relaxed);
}

PcmBuffer::PcmBuffer(std::vector<int16_t> start, std::unique_ptr<PcmSource> rest, size_t expectedFrames,
                     int channels)
    : channels_(channels), rest_(std::move(rest)) {
    // A second more than the header says: resampling and codec padding make the real length differ a
    // little. Untouched storage costs address space only.
    capacityFrames_ = std::max(expectedFrames + kRate, start.size() / static_cast<size_t>(channels_));
    // The block is left uninitialised, since only frames below `frames_` are ever read. With a 10
    // s header guess of 441000 frames, the capacity is 485100 frames.
    storage_.push_back(std::make_unique_for_overwrite<int16_t[]>(capacityFrames_ * channels_));
    samples_.store(storage_.back().get(), std::memory_order_relaxed);
    Append(start);
    // With no source, `start` is the whole sound, so the buffer is complete from the outset.
    if (!rest_) complete_.store(true, std::memory_order_release);
}

PcmBuffer::~PcmBuffer() = default;

PcmBuffer::View PcmBuffer::Read() const {
    // Completion first: once it is seen, the count read after it is the final one. The count before the
    // storage: a count is never published before the storage that holds it.
    const bool complete = complete_.load(std::memory_order_acquire);
    const size_t frames = frames_.load(std::memory_order_acquire);
    return View{samples_.load(std::memory_order_acquire), frames, complete, channels_};
}

void PcmBuffer::Append(const std::vector<int16_t>& samples) const {
    const size_t frames = frames_.load(std::memory_order_relaxed);
    const auto channels = static_cast<size_t>(channels_);
    const size_t added = samples.size() / channels;
    // A piece shorter than one frame adds nothing, and a trailing partial frame is dropped: 5
    // stereo samples append 2 frames.
    if (added == 0) return;
    // Growth doubles the capacity, or takes exactly what is needed when that is more. Capacity
    // 1000 with 900 frames and 300 added becomes 2000.
    if (frames + added > capacityFrames_) {
        capacityFrames_ = std::max(capacityFrames_ * 2, frames + added);
        auto larger = std::make_unique_for_overwrite<int16_t[]>(capacityFrames_ * channels);
        // Only decoded frames are copied. The old block stays in `storage_`, so a pointer from an
        // earlier View keeps pointing at live samples.
        std::memcpy(larger.get(), storage_.back().get(), frames * channels * sizeof(int16_t));
        storage_.push_back(std::move(larger));
        // The new block is published before the count at the end of this method, so a reader that
        // sees the larger count also sees the block that holds it.
        samples_.store(storage_.back().get(), std::memory_order_release);
    }
    std::memcpy(storage_.back().get() + frames * channels, samples.data(),
                added * channels * sizeof(int16_t));
    frames_.store(frames + added, std::memory_order_release);
}

void PcmBuffer::DecodeUpTo(size_t frames) const {
    // This fast path takes no lock, so callers that already have enough frames never wait on a
    // decode in progress.
    if (complete_.load(std::memory_order_acquire) || frames_.load(std::memory_order_acquire) >= frames)
        return;
    std::lock_guard lock(decoding_);
    // The count is checked again under the lock, because another thread may have decoded past
    // `frames` while this one waited. `rest_` is null once the sound is over.
    while (rest_ && frames_.load(std::memory_order_relaxed) < frames) {
        piece_.clear();
        // `error_` is written only here, under `decoding_`, which is the same lock Error takes.
        const bool more = rest_->DecodeMore(piece_, error_);
        Append(piece_);
        if (!more) {
            rest_.reset();
            // The source and the piece's memory are released once the sound is over. Completion is
            // stored after the final Append, so a reader that sees it also sees the final count.
            piece_ = {};
            complete_.store(true, std::memory_order_release);
        }
    }
}

std::string PcmBuffer::Error() const {
    std::lock_guard lock(decoding_);
    return error_;
}

// Raises `wanted_` to `frames` and never lowers it. A failed compare-exchange reloads the current
// value, and the loop ends once that value is already large enough. From 500, Want(300) changes
// nothing and Want(800) sets 800.
void PcmBuffer::Want(size_t frames) const {
    size_t wanted = wanted_.load(std::memory_order_relaxed);
    while (wanted < frames && !wanted_.compare_exchange_weak(wanted, frames, std::memory_order_relaxed)) {
    }
}

}  // namespace pellavan
