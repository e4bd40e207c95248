#pragma once
#include <functional>
#include <optional>
#include <string>

#include "platform/frame.h"

namespace pellavan {

// Decodes the photo file at a disk path (not a game path: photos come from anywhere), turned upright, and
// shrunk by a whole factor when it has more pixels than a photo keeps (kLargestKeptPhotoPixels): the wizard
// shows and outlines the photo as loaded. Nothing, and in `problem` why not as a phrase to follow "it",
// when it cannot be read.
using PhotoLoader = std::function<std::optional<Frame>(const std::string& diskPath, std::string& problem)>;

}  // namespace pellavan
