#pragma once
#include <map>
#include <string>
#include <vector>

namespace pellavan {

class DShowObj;
class TextContext;

// The words of the game's spoken sounds, from "\Info\captions.txt" (one "PATH<TAB>TEXT" a line), and the
// players that have started one of them, so the words of what is being said can be shown.
class CaptionBook {
  public:
    static constexpr const char* kFile = "\\Info\\captions.txt";

    // Reads the game's captions file; a missing file means no captions. A line without a tab or without
    // words is warned about at its line. While content is checked, a caption whose sound file does not
    // exist is warned about too.
    void Load(TextContext& context);
    // The words for a sound file (a full game path or a path below the game folder), or nullptr.
    const std::string* Find(const std::string& file) const;

    // A player started or ended its sound.
    void Started(const DShowObj* player);
    void Ended(const DShowObj* player);
    // The words of the sound started last that still plays and has a caption; "" when there is none.
    std::string Current() const;

  private:
    std::string Key(const std::string& file) const;

    std::string gamePath_;
    std::map<std::string, std::string> words_;
    std::vector<const DShowObj*> playing_;  // oldest first
};

}  // namespace pellavan
