#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "platform/file_system.h"

namespace pellavan {

class TextContext;

// Opens a text file of the game. A missing file without `create` shows "File <path> not found" and gives
// nothing. `path` is a full path: GamePath followed by a reference.
std::unique_ptr<TextStream> OpenGameTextFile(TextContext& context, const std::string& path, FileMode mode,
                                             bool create);
// Writes a whole text file of the game in place of the old one (FileSystem::ReplaceFile), so it holds the
// old or the new content, whole. A failure is reported (ReportWriteFailure) and gives false.
bool WriteGameTextFile(TextContext& context, const std::string& path,
                       const std::function<void(TextStream&)>& write);
// A game file that could not be written: logged every time, shown to the player once per file.
void ReportWriteFailure(TextContext& context, const std::string& path, const std::string& why);
// The game folder cannot be written: one message says so, and from then on no game file is written.
void PlayWithoutSaving(TextContext& context, const std::string& why);
bool FileExists(TextContext& context, const std::string& path);
// False, with one warning naming the path's start, for a path longer than the system takes.
bool PathFitsTheSystem(TextContext& context, const std::string& path);
void DeleteFileIfExists(TextContext& context, const std::string& path);
// Appends every line of the referenced file to `lines`.
void AppendFileLines(TextContext& context, const std::string& reference, std::vector<std::string>& lines);
// Every line of an open stream, in order.
std::vector<std::string> ReadAllLines(TextStream& stream);

// The directory of a data path relative to the game folder, with its trailing backslash ("" if none).
std::string GetObjectDirectory(const std::string& gamePath, const std::string& path);
// A reference with its first matching directive (<CurrentDirectory>\, <PreviousDirectory>\,
// <GlobalDirectory>\) replaced by the folder it names.
std::string ResolvePathDirectives(const std::string& directory, const std::string& reference);

}  // namespace pellavan
