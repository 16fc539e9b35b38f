#pragma once

// A screen cannot be opened in the mode asked for: the mode is not usable, or the display
// cannot show it.
class bad_screen_mode {
};
