/*
 * Reads a file that maps sound paths to their words, keyed by a normalised path, and tracks which
 * players have started so that Current gives the words of the newest one still playing.
 */
#include "media/sound/caption_book.h"

#include <algorithm>

#include "media/sound/dshow_obj.h"
#include "platform/text_compare.h"
#include "text/game_files.h"
#include "text/string_functions.h"
#include "text/text_context.h"

namespace pellavan {

namespace {
std::string Lowered(const std::string& path) {
    std::string lowered = ToLower(path);
    // Example: "Sounds/Hit.WAV" and "sounds\hit.wav" both become "sounds\hit.wav".
    std::replace(lowered.begin(), lowered.end(), '/', '\\');
    return lowered;
}
}  // namespace

std::string CaptionBook::Key(const std::string& file) const {
    std::string key = Lowered(file);
    // A full game path and a path below the game folder name the same sound; ".wav" plays as ".wma".
    const std::string root = Lowered(gamePath_);
    // Example: with game path "C:\Game", "C:/Game/Sounds/Hit.wav" becomes "\sounds\hit.wav". The
    // trailing backslash keeps "c:\gamefoo" from matching.
    if (!root.empty() && key.rfind(root + "\\", 0) == 0) key.erase(0, root.size());
    // A relative "sounds\hit.wav" gets its leading backslash here, so it meets the key of the
    // stripped full path.
    if (key.empty() || key[0] != '\\') key = std::string(1, '\\') + key;
    return ToWmaFileName(key);
}

void CaptionBook::Load(TextContext& context) {
    // Both collections are emptied first, so loading again replaces everything, and a missing file
    // leaves the book empty.
    words_.clear();
    playing_.clear();
    gamePath_ = context.GamePath;
    const std::string path = context.GamePath + kFile;
    if (!FileExists(context, path)) return;
    auto stream = OpenGameTextFile(context, path, FileMode::Read, false);
    if (!stream) return;
    int number = 0;
    for (const std::string& raw : ReadAllLines(*stream)) {
        ++number;
        // Blank lines are skipped without a warning but still counted, so warnings carry the
        // file's own line numbers.
        if (raw.find_first_not_of(" \t\r") == std::string::npos) continue;
        const size_t tab = raw.find('\t');
        // Only the first tab splits the line; any later tabs stay in the words.
        const std::string text = tab == std::string::npos ? "" : raw.substr(tab + 1);
        if (tab == std::string::npos || text.find_first_not_of(" \t\r") == std::string::npos) {
            context.log.Warn(path, number, "a caption needs PATH, a tab and its words");
            continue;
        }
        const std::string sound = raw.substr(0, tab);
        // When two lines give the same sound, the later line's words win.
        words_[Key(sound)] = text;
        const std::string written = context.GamePath + (sound.rfind('\\', 0) == 0 ? "" : "\\") + sound;
        if (context.CheckingContent && !FileExists(context, written) &&
            !FileExists(context, ToWmaFileName(written)))
            context.log.Warn(path, number, "caption for " + sound + ", a sound that does not exist");
    }
    stream->Close();
}

const std::string* CaptionBook::Find(const std::string& file) const {
    const auto found = words_.find(Key(file));
    return found == words_.end() ? nullptr : &found->second;
}

void CaptionBook::Started(const DShowObj* player) {
    // Removing the player first means one that starts again moves to the end instead of appearing
    // twice.
    Ended(player);
    playing_.push_back(player);
}

void CaptionBook::Ended(const DShowObj* player) {
    playing_.erase(std::remove(playing_.begin(), playing_.end(), player), playing_.end());
}

std::string CaptionBook::Current() const {
    for (auto it = playing_.rbegin(); it != playing_.rend(); ++it) {
        // Players that have stopped are passed over but stay listed until Ended, and a playing
        // sound without words gives way to an older one that has them.
        if (!(*it)->StillPlaying(0)) continue;
        if (const std::string* words = Find((*it)->FileName())) return *words;
    }
    return "";
}

}  // namespace pellavan
