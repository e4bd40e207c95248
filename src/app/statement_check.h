#pragma once
#include <set>
#include <string>

#include "engine/game_object.h"

namespace pellavan {

class CheckReport;
class Command;
class GameContext;
class GenericGameObject;
struct ScriptLine;

// Runs every statement of every script of an object tree in verify mode, as the object would run it, and
// reports each one that could not be carried out at its script line, saying why. It remembers the screens
// the checked messages enter.
class StatementCheck {
  public:
    StatementCheck(GameContext& context, CheckReport& report);

    void CheckTree(const GameObjectPtr& root);
    // The screens (lower case) that the game starts on or that a checked message enters.
    const std::set<std::string>& EnteredScreens() const { return entered_; }

  private:
    void CheckObject(const GameObjectPtr& object, GenericGameObject& generic);
    void CheckCommand(const Command& command, const std::vector<ScriptLine>& lines,
                      const GameObjectPtr& object, GenericGameObject& generic);
    void CheckStatement(const ScriptLine& line, const GameObjectPtr& object, GenericGameObject& generic);
    // Why a statement that verify mode refused cannot be carried out.
    std::string Why(const std::string& verb, const std::string& word, const GameObjectPtr& object) const;
    void NoteEnteredScreens(const std::string& message);

    GameContext& context_;
    CheckReport& report_;
    std::set<std::string> entered_;
};

}  // namespace pellavan
