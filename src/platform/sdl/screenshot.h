#pragma once
#include <string>

#include "platform/frame.h"

namespace pellavan {

// The user's pictures folder: what `xdg-user-dir PICTURES` names, else ~/Pictures.
std::string PicturesFolder();

// Writes `frame` as a new PNG in `folder` (made when missing), named by the time with a number added when
// that name is taken. Returns the file's path, or "" with the reason in `error`.
std::string SaveScreenshot(const Frame& frame, const std::string& folder, std::string& error);

}  // namespace pellavan
