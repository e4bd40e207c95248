/*
 * Applies the game's file rules. Every open and write first passes the path-length check, writes
 * are refused once the folder is marked read-only, and a write failure is logged each time but
 * shown in a box once per path. The reading helpers turn a reference into a full path by taking
 * its directory relative to GamePath and resolving any directory directive in it, then read all
 * its lines.
 */
#include "text/game_files.h"

#include "text/data_file_reader.h"
#include "text/string_functions.h"
#include "text/text_context.h"

namespace pellavan {

bool PathFitsTheSystem(TextContext& context, const std::string& path) {
    if (!FileSystem::IsTooLong(path)) return true;
    constexpr size_t kShown = 120;  // the start is enough to find the line that made it
    // Only the first 120 characters, followed by "...", name the path in the warning.
    WarnData(context, path.substr(0, kShown) + "...",
             "the path is " + std::to_string(path.size()) +
                 " characters long, more than the system takes; it is not opened");
    return false;
}

std::unique_ptr<TextStream> OpenGameTextFile(TextContext& context, const std::string& path, FileMode mode,
                                             bool create) {
    if (!PathFitsTheSystem(context, path)) return nullptr;
    const bool writing = mode != FileMode::Read;
    // Writes to a read-only folder fail without a further message; PlayWithoutSaving has already
    // shown one.
    if (writing && context.GameFolderReadOnly) return nullptr;
    // A missing file is opened only when create is set; otherwise control falls through to the
    // "not found" box.
    if (context.files.FileExists(path) || create) {
        // A file that exists but cannot be read is treated like a missing one, so callers see one failure.
        std::string why;
        auto stream = context.files.Open(path, mode, &why);
        if (stream) return stream;
        // A failed write gets the write-failure report instead of the "not found" box.
        if (writing) {
            ReportWriteFailure(context, path, why);
            return nullptr;
        }
    }
    context.system.ShowMessageBox("Pellavan", "File " + path + " not found", MessageBoxButtons::Ok);
    return nullptr;
}

bool WriteGameTextFile(TextContext& context, const std::string& path,
                       const std::function<void(TextStream&)>& write) {
    if (context.GameFolderReadOnly || !PathFitsTheSystem(context, path)) return false;
    // ReplaceFile returns the failure reason, which is empty on success.
    const std::string why = context.files.ReplaceFile(path, write);
    if (why.empty()) return true;
    ReportWriteFailure(context, path, why);
    return false;
}

void ReportWriteFailure(TextContext& context, const std::string& path, const std::string& why) {
    WarnData(context, path, "cannot be written (" + why + "); it keeps what it held before");
    // insert's second value is false for a path already in the set, so a repeated failure is only
    // logged.
    if (!context.WriteFailuresShown.insert(path).second) return;
    context.system.ShowMessageBox("Pellavan",
                                  "Could not save " + path + ": " + why + ". It keeps what it held before.",
                                  MessageBoxButtons::Ok);
}

void PlayWithoutSaving(TextContext& context, const std::string& why) {
    context.GameFolderReadOnly = true;
    // Once the flag is set, every later OpenGameTextFile for writing and every WriteGameTextFile
    // call returns at once.
    WarnData(context, context.GamePath, "the game folder cannot be written (" + why + "); nothing is saved");
    context.system.ShowMessageBox("Pellavan",
                                  "The game folder " + context.GamePath + " cannot be written (" + why +
                                      "). You can play, but nothing will be saved.",
                                  MessageBoxButtons::Ok);
}

bool FileExists(TextContext& context, const std::string& path) {
    return context.files.FileExists(path);
}

void DeleteFileIfExists(TextContext& context, const std::string& path) {
    if (context.files.FileExists(path)) context.files.DeleteFile(path);
}

std::vector<std::string> ReadAllLines(TextStream& stream) {
    std::vector<std::string> lines;
    while (!stream.AtEndOfStream()) lines.push_back(stream.ReadLine());
    return lines;
}

void AppendFileLines(TextContext& context, const std::string& reference, std::vector<std::string>& lines) {
    // The reference's own directory, relative to GamePath, is the base that <CurrentDirectory> and
    // <PreviousDirectory> resolve against.
    const std::string directory = GetObjectDirectory(context.GamePath, reference);
    const std::string path = ResolvePathDirectives(directory, reference);
    // A missing file has already shown its message in OpenGameTextFile and adds no lines.
    auto stream = OpenGameTextFile(context, context.GamePath + path, FileMode::Read, false);
    if (!stream) return;
    for (auto& line : ReadAllLines(*stream)) lines.push_back(std::move(line));
    stream->Close();
}

std::string GetObjectDirectory(const std::string& gamePath, const std::string& path) {
    // The substring keeps everything up to and including the last backslash, so
    // "\Rooms\Hall\data.txt" gives "\Rooms\Hall\". With no backslash, n is 0 and the result is "".
    const std::string relative = SF_remove(path, gamePath);
    const int n = SF_InstrRev(relative, "\\");
    return relative.substr(0, static_cast<size_t>(n));
}

std::string ResolvePathDirectives(const std::string& directory, const std::string& reference) {
    static const std::string kCurrent = "<CurrentDirectory>\\";
    static const std::string kPrevious = "<PreviousDirectory>\\";
    static const std::string kGlobal = "<GlobalDirectory>\\";
    // Directives are tried in this order and only the first one found is replaced. A reference
    // with none is returned unchanged.
    if (ContainsIgnoreCase(reference, kCurrent)) return directory + SF_remove(reference, kCurrent);
    if (ContainsIgnoreCase(reference, kPrevious)) {
        // The parent ends at the last backslash before the directory's own final one. A directory with
        // no parent (empty, or just "\") resolves to the game folder itself, never to a path glued onto it.
        const std::string trimmed = directory.empty() ? directory : directory.substr(0, directory.size() - 1);
        const int k = SF_InstrRev(trimmed, "\\");
        const std::string parent = k == 0 ? "\\" : directory.substr(0, static_cast<size_t>(k));
        return parent + SF_remove(reference, kPrevious);
    }
    if (ContainsIgnoreCase(reference, kGlobal))
        return "\\Info\\GlobalReferences\\" + SF_remove(reference, kGlobal);
    return reference;
}

}  // namespace pellavan
