#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/frame.h"

namespace pellavan {

// Decodes the photo file at a disk path (not a game path: photos come from anywhere), turned upright.
// Nothing, and in `problem` why not as a phrase to follow "it", when it cannot be read.
using PhotoLoader = std::function<std::optional<Frame>(const std::string& diskPath, std::string& problem)>;

}  // namespace pellavan
