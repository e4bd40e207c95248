#include "media/sound/mixer.h"

#include <algorithm>
#include <cmath>
#include <cstring>

namespace pellavan {
namespace {

constexpr int32_t kMaxAttenuation = -Mixer::kSilent;

// Hundredths of a decibel to an amplitude factor; the bottom of the range is true silence rather than
// the -100 dB it would otherwise be.
float Gain(int32_t hundredthsOfDb) {
    if (hundredthsOfDb <= Mixer::kSilent) return 0.0f;
    return static_cast<float>(std::pow(10.0, hundredthsOfDb / 2000.0));
}

// Adds `count` frames of `Channels` samples each, scaled by each side's gain; a mono frame feeds both sides.
template <int Channels>
void AddScaled(float* acc, const int16_t* s, size_t count, float left, float right) {
    for (size_t i = 0; i < count; ++i) {
        acc[2 * i] += left * s[Channels * i];
        acc[2 * i + 1] += right * s[Channels * i + Channels - 1];
    }
}

}  // namespace

Mixer::Mixer() : accumulator_(kMaxChunkFrames * PcmBuffer::kChannels) {}

Mixer::VoiceId Mixer::CreateVoice() {
    for (size_t i = 0; i < voices_.size(); ++i) {
        if (!voices_[i].alive) {
            voices_[i] = Voice{};
            voices_[i].alive = true;
            return static_cast<VoiceId>(i);
        }
    }
    voices_.emplace_back().alive = true;
    return static_cast<VoiceId>(voices_.size() - 1);
}

void Mixer::DestroyVoice(VoiceId voice) {
    if (Voice* v = Find(voice)) *v = Voice{};
}

Mixer::Voice* Mixer::Find(VoiceId voice) {
    if (voice < 0 || static_cast<size_t>(voice) >= voices_.size() || !voices_[voice].alive) return nullptr;
    return &voices_[voice];
}

const Mixer::Voice* Mixer::Find(VoiceId voice) const {
    return const_cast<Mixer*>(this)->Find(voice);
}

void Mixer::SetBuffer(VoiceId voice, std::shared_ptr<const PcmBuffer> buffer) {
    Voice* v = Find(voice);
    if (!v) return;
    v->buffer = std::move(buffer);
    v->running = false;
    v->position = 0;
    v->reachedEnd = false;
}

bool Mixer::HasBuffer(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->buffer;
}

void Mixer::Run(VoiceId voice) {
    Voice* v = Find(voice);
    if (!v || !v->buffer) return;
    // Started at its end, a voice has nothing left to play: it is finished at once, as a player
    // reports completion straight away when run there.
    const auto at = static_cast<size_t>(v->position);
    if (decodeWhileMixing_) v->buffer->DecodeUpTo(at + 1);
    const PcmBuffer::View view = v->buffer->Read();
    if (view.complete && v->position >= static_cast<double>(view.frames)) {
        v->running = false;
        v->reachedEnd = true;
        return;
    }
    v->running = true;
    v->reachedEnd = false;
}

void Mixer::Pause(VoiceId voice) {
    if (Voice* v = Find(voice)) v->running = false;
}

void Mixer::Stop(VoiceId voice) {
    if (Voice* v = Find(voice)) v->running = false;
}

bool Mixer::Running(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->running;
}

bool Mixer::ReachedEnd(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->reachedEnd;
}

void Mixer::SetVolume(VoiceId voice, int32_t hundredthsOfDb) {
    if (Voice* v = Find(voice)) v->volume = std::clamp(hundredthsOfDb, kSilent, 0);
}

int32_t Mixer::Volume(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->volume : 0;
}

void Mixer::SetBalance(VoiceId voice, int32_t hundredthsOfDb) {
    if (Voice* v = Find(voice)) v->balance = std::clamp(hundredthsOfDb, -kMaxAttenuation, kMaxAttenuation);
}

int32_t Mixer::Balance(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->balance : 0;
}

void Mixer::SetRate(VoiceId voice, double rate) {
    // A rate of zero would never end and a negative one would read before the buffer.
    if (!(rate > 0) || !std::isfinite(rate)) return;
    if (Voice* v = Find(voice)) v->rate = rate;
}

double Mixer::Rate(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->rate : 0;
}

void Mixer::SetPosition(VoiceId voice, double seconds) {
    Voice* v = Find(voice);
    if (!v) return;
    const double position = std::isfinite(seconds) ? seconds * PcmBuffer::kRate : 0.0;
    if (v->buffer && decodeWhileMixing_ && position > 0)
        v->buffer->DecodeUpTo(static_cast<size_t>(std::min(position, 1e15)) + 1);
    // A sound still decoding is clamped to what is there; its player decoded up to the position first.
    const double frames = v->buffer ? static_cast<double>(v->buffer->Frames()) : 0.0;
    v->position = std::clamp(position, 0.0, frames);
    v->reachedEnd = false;
}

double Mixer::Position(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v ? v->position / PcmBuffer::kRate : 0;
}

double Mixer::Duration(VoiceId voice) const {
    const Voice* v = Find(voice);
    return v && v->buffer ? v->buffer->Duration() : 0;
}

void Mixer::Mix(int16_t* out, size_t frames) {
    const bool anyRunning =
        std::any_of(voices_.begin(), voices_.end(), [](const Voice& v) { return v.running && v.buffer; });
    if (!anyRunning) {
        std::memset(out, 0, frames * PcmBuffer::kChannels * sizeof(int16_t));
        limiter_.Rest(frames);
        return;
    }
    while (frames > 0) {
        const size_t chunk = std::min(frames, kMaxChunkFrames);
        MixChunk(out, chunk);
        out += chunk * PcmBuffer::kChannels;
        frames -= chunk;
    }
}

void Mixer::MixChunk(int16_t* out, size_t frames) {
    float* acc = accumulator_.data();
    std::fill_n(acc, frames * 2, 0.0f);

    for (Voice& v : voices_) {
        if (!v.running || !v.buffer) continue;
        // The audio thread must not touch the reference count: the UI thread owns the shared_ptr.
        const PcmBuffer* buffer = v.buffer.get();
        // The frames this chunk reads, the successor of the last one included.
        const size_t needed = static_cast<size_t>(v.position + static_cast<double>(frames) * v.rate) + 2;
        if (decodeWhileMixing_) buffer->DecodeUpTo(needed);
        buffer->Want(needed);
        const PcmBuffer::View view = buffer->Read();
        const int16_t* samples = view.samples;
        const size_t length = view.frames;
        const auto stride = static_cast<size_t>(view.channels);
        const size_t rightAt = stride - 1;
        const double end = static_cast<double>(length);

        const float gain = Gain(v.volume);
        const float left = gain * (v.balance > 0 ? Gain(-v.balance) : 1.0f);
        const float right = gain * (v.balance < 0 ? Gain(v.balance) : 1.0f);

        double position = v.position;
        size_t n = 0;
        if (v.rate == 1.0 && position == std::floor(position)) {
            // Normal speed from a whole frame: a plain scaled copy.
            const size_t start = static_cast<size_t>(position);
            const size_t count = std::min(frames, length - std::min(start, length));
            const int16_t* s = samples + start * stride;
            if (stride == 1)
                AddScaled<1>(acc, s, count, left, right);
            else
                AddScaled<2>(acc, s, count, left, right);
            n = count;
            position += static_cast<double>(count);
        } else {
            for (; n < frames && position < end; ++n) {
                const size_t i = static_cast<size_t>(position);
                // A successor not decoded yet is waited for rather than held.
                if (i + 1 >= length && !view.complete) break;
                const float f = static_cast<float>(position - static_cast<double>(i));
                const int16_t* a = samples + i * stride;
                // The last frame has no successor to lean towards; it is held.
                const int16_t* b = i + 1 < length ? a + stride : a;
                acc[2 * n] += left * (a[0] + f * (b[0] - a[0]));
                acc[2 * n + 1] += right * (a[rightAt] + f * (b[rightAt] - a[rightAt]));
                position += v.rate;
            }
        }
        // Short of the end of a sound still decoding, the voice waits where it is: the rest of the chunk
        // is silent, and it goes on once the decoder has caught up.
        if (view.complete && position >= end) {
            position = end;
            v.running = false;
            v.reachedEnd = true;
        }
        v.position = position;
    }

    limiter_.Apply(acc, out, frames);
}

}  // namespace pellavan
