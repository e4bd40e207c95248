#pragma once
#include <SDL.h>

namespace pellavan {

// Where a frame lies in an output of the given size: as large as fits with its shape kept, centred, the
// rest black. With whole-number scaling it grows only by whole multiples once the output holds one; below
// that it is scaled down to fit all the same (it would otherwise be cut).
SDL_Rect LetterBox(int outputWidth, int outputHeight, int frameWidth, int frameHeight, bool wholeScaling);

// True when the box holds the frame grown by the same whole number across and down: drawn sharp, each
// pixel a square of one colour.
bool ScaledByWholeMultiple(const SDL_Rect& box, int frameWidth, int frameHeight);

// A position in the output as frame coordinates; false when it lies on the bars around the frame.
bool OutputToFrame(const SDL_Rect& box, int frameWidth, int frameHeight, int& x, int& y);

}  // namespace pellavan
