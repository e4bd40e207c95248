#pragma once

namespace pellavan {

// One media player: an object's sounds share it, so an object plays one sound at a time.
class DShowObj {
public:
    DShowObj() = default;
};

}  // namespace pellavan
