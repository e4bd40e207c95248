#pragma once
#include "fuzz_game.h"

// A game with the puzzle "Puzzle1" of Info/puzzle.txt, whose puzzle file is Info/board.txt, and a piece
// data file with a 48 x 48 frame for every piece.
inline FuzzGame& PuzzleGame() {
    return GameWith({
        {"Info/puzzle.txt", "puzzle\nPuzzle1\n0\n0\n0\n0\n<CurrentDirectory>\\puzzledata.txt\nnothing\n\n"},
        {"Info/puzzledata.txt",
         "nothing\nnothing\nnothing\nnothing\nnothing\n<CurrentDirectory>\\board.txt\n"},
        {"Info/GlobalReferences/puzzlepieces/piecedata.txt",
         "<CurrentDirectory>\\states.txt\n<CurrentDirectory>\\anim.txt\nnothing\nnothing\n"},
        {"Info/GlobalReferences/puzzlepieces/states.txt", "default\nnothing\nshow\nnothing\nx\nx\n"},
        {"Info/GlobalReferences/puzzlepieces/anim.txt",
         "<CurrentDirectory>\\piece.bmp\n<CurrentDirectory>\\frames."
         "txt\nshow\n0\nnonloop\nnothing\nf\nstatedone\n"},
        {"Info/GlobalReferences/puzzlepieces/frames.txt", "f\nnothing\nstable\nstable\n0\n0\n48\n48\nx\n"},
    });
}

// A small board: a light item heading right into a pipe, a factory and an ordered goal.
inline const char* SmallBoard() {
    return "t\nt\n8\n12\nx\nx\n"
           "r\np\nlight\n10\n0\n0\n0\n1\nFalse\n0\n0\n0\n0\n0\nsolid\nTrue\nx\na\na\nt\nx\nendlayers\nx\n"
           "r\np\nlpipe\n0\n0\n0\n0\n1\nTrue\n0\n0\n1\n0\n0\nx\nTrue\nx\na\na\nt\nx\nendlayers\nx\n"
           "r\np\nredfactory\n0\n0\n0\n0\n1\nFalse\n0\n0\n3\n0\n0\nx\nTrue\nx\na\na\nt\nx\nendlayers\nx\n"
           "r\np\ngoal\n0\n0\n0\n0\n1\nFalse\n0\n0\n5\n0\n0\nx\nTrue\nordered\na\na\nt\nx\nred\nendlayers\nx"
           "\n"
           "r\nendobjectdefinitions\n";
}
