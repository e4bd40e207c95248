/*
 * Checks the smaller puzzle parts on their own: the piece memento's layer list and how records are
 * copied, the pie menu's circular layout, and the question list. That list, read from
 * GlobalReferences/puzzlequestions.txt, maps a puzzle state to a sound state that a piece plays
 * for "runsound <puzzlestate>".
 */
#include <gtest/gtest.h>

#include "engine/generic_game_object.h"
#include "games/puzzle/pie_menu_object.h"
#include "games/puzzle/piece_record.h"
#include "games/puzzle/puzzle_piece_memento.h"
#include "games/puzzle/puzzle_run_state.h"
#include "games/puzzle/question_entry.h"
#include "media/sound/sound_state.h"
#include "support/test_game.h"

namespace pellavan {
namespace {

// Every layer goes in under an empty key, so a memento built here may hold the same name more than
// once.
PuzzlePieceMemento WithLayers(const std::vector<std::string>& layers) {
    PuzzlePieceMemento memento;
    for (const auto& layer : layers) memento.m_ptrLayers.Add("", variable{layer, "string", layer});
    return memento;
}

TEST(PuzzlePieceMemento, AddLayerSkipsARepeatOfTheLastAndRemoveLayerTakesTheFirst) {
    struct Case {
        std::vector<std::string> layers;
        bool add;
        bool changed;
        const char* after;
    };
    // AddLayer appends unless the last layer already matches, ignoring case ("RED"), and returns
    // whether it added. RemoveLayer drops only the first match and returns false when there is
    // none.
    const Case cases[] = {
        {{"blue", "red"}, true, false, "blue,red"},
        {{"red", "blue"}, true, true, "red,blue,red"},
        {{}, true, true, "red"},
        {{"blue", "RED"}, true, false, "blue,RED"},
        {{"red", "blue", "red"}, false, true, "blue,red"},
        {{"blue"}, false, false, "blue"},
    };
    for (const Case& c : cases) {
        PuzzlePieceMemento memento = WithLayers(c.layers);
        EXPECT_EQ(c.add ? memento.AddLayer("red") : memento.RemoveLayer("red"), c.changed);
        EXPECT_EQ(memento.LayerList(), c.after);
    }
}

TEST(PuzzlePieceMemento, CopiesAndAssignmentsNeverShareLayers) {
    testing::TestGame game;
    auto given = std::make_shared<PuzzlePieceMemento>(WithLayers({"a", "b"}));
    given->m_strType = "lpipe";
    given->m_strState = "solid";
    given->m_nVelocityX = 10;

    PuzzlePieceMemento copy;
    // CopyVal gives the copy its own layer list: adding to the copy leaves the given memento at
    // "a,b".
    given->CopyVal(copy);
    EXPECT_EQ(copy.m_strType, "lpipe");
    EXPECT_TRUE(copy.AddLayer("a"));
    EXPECT_EQ(given->LayerList(), "a,b");

    auto piece = std::make_shared<GenericGameObject>(game.context);
    // The piece stores its own copy of the record, so the later changes to `given` do not reach
    // it.
    SetPuzzlePieceInfo(*piece, given);
    given->AddLayer("c");
    given->m_strState = "gas";
    const auto own = PuzzlePieceInfo(*piece);
    ASSERT_NE(own, given);
    EXPECT_EQ(own->LayerList(), "a,b");
    EXPECT_EQ(own->m_strState, "solid");
    EXPECT_EQ(own->m_nVelocityX, 10);
    EXPECT_EQ(own->m_strType, "");    // the type is not carried over
    EXPECT_TRUE(own->AddLayer("a"));  // unkeyed: a layer name may come again
}

TEST(PieMenuObject, SettingYFansTheChildrenOutOnACircle) {
    testing::TestGame game;
    auto menu = std::make_shared<PieMenuObject>(game.context);
    std::vector<std::shared_ptr<GenericGameObject>> children;
    for (int k = 0; k < 4; ++k) {
        children.push_back(std::make_shared<GenericGameObject>(game.context));
        menu->Children().Add("", children.back());
    }
    menu->xval(300);
    // Setting x alone leaves the children where they were.
    EXPECT_EQ(children[1]->xpos(), 0);
    menu->yval(200);
    EXPECT_EQ(menu->ypos(), 200);
    // Setting y lays the four children on a circle of radius 75, a quarter turn apart, starting to
    // the right and then going down.
    const std::pair<int, int> expected[] = {{75, 0}, {0, 75}, {-75, 0}, {0, -75}};
    for (int k = 0; k < 4; ++k) {
        EXPECT_EQ(children[k]->xpos(), expected[k].first) << k;
        EXPECT_EQ(children[k]->ypos(), expected[k].second) << k;
    }

    auto empty = std::make_shared<PieMenuObject>(game.context);
    // A menu with no children still takes the y it is given.
    empty->yval(50);
    EXPECT_EQ(empty->ypos(), 50);
}

TEST(PuzzleQuestions, TheListIsReadOnceAndAMissingFileIsAnEmptyList) {
    testing::TestGame game;
    LoadPuzzleQuestions(game.context);
    // With no list file the question list is empty and nothing is logged.
    EXPECT_TRUE(PuzzleRunState::Of(game.context).questions->empty());
    EXPECT_EQ(game.TakeLog(), "");

    testing::TestGame listed;
    listed.folder.Write("Info/GlobalReferences/puzzlequestions.txt",
                        "solid menu q1.txt askSolid\nliquid menu q2.txt askLiquid\nbroken line\n");
    LoadPuzzleQuestions(listed.context);
    EXPECT_EQ(QuestionSoundFor(listed.context, "liquid"), "askLiquid");
    EXPECT_EQ(QuestionSoundFor(listed.context, "gas"), "");
    // "broken line" has too few words, so it is reported with its file and line while the other
    // two entries still load. An unlisted state gives an empty sound name.
    EXPECT_NE(listed.TakeLog().find("puzzlequestions.txt line 3:"), std::string::npos);
}

TEST(PuzzleQuestions, APieceAsksTheQuestionOfItsPuzzleState) {
    testing::TestGame game;
    game.folder.Write("Info/GlobalReferences/puzzlequestions.txt", "liquid menu q.txt askLiquid\n");
    game.folder.Write("Info/ask.wma",
                      testing::TempFolder::ReadFile(std::string(PELLAVAN_FIXTURES) + "/sounds/tone.wma"));
    auto ask = std::make_shared<SoundState>(game.context, "askLiquid");
    ask->Initialize(game.context.GamePath + "\\Info\\ask.wma", true);
    game.context.GlobalSoundStates.emplace();
    game.context.GlobalSoundStates->Add("askLiquid", ask);
    LoadPuzzleQuestions(game.context);

    auto piece = std::make_shared<GenericGameObject>(game.context);
    bool isValid = true;
    piece->Interpret("runsound <puzzlestate>", false, isValid);  // no record: nothing to ask
    EXPECT_FALSE(ask->IsPlaying());
    auto info = std::make_shared<PuzzlePieceMemento>();
    info->m_strState = "gas";
    SetPuzzlePieceInfo(*piece, info);
    piece->Interpret("runsound <puzzlestate>", false, isValid);
    EXPECT_FALSE(ask->IsPlaying());
    info->m_strState = "liquid";
    // The piece keeps its own copy of the record, so the record is set again after each state
    // change. Only the "liquid" state has a listed question sound, so only that one plays.
    SetPuzzlePieceInfo(*piece, info);
    piece->Interpret("runsound <puzzlestate>", false, isValid);
    EXPECT_TRUE(ask->IsPlaying());
}

}  // namespace
}  // namespace pellavan
