#include <cstddef>
#include <cstdint>
#include <vector>

#include "media/sound/containers/sound_container.h"

// A sound file in a game folder may be anything: the container readers take it or decline it, and a file
// they take gives packets no larger than a media object may be, no more of them than its bytes can hold.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    pellavan::MemoryBytes bytes(std::vector<uint8_t>(data, data + size));
    auto container = pellavan::OpenSoundContainer(bytes);
    if (!container) return 0;
    std::vector<uint8_t> packet;
    size_t packets = 0;
    while (container->NextPacket(packet)) {
        if (packet.size() >= (size_t{1} << 24) || ++packets > size) __builtin_trap();
    }
    return 0;
}
