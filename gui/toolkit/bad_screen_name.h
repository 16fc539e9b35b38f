#pragma once

// No free public-screen name was found for a screen, or the one chosen was taken meanwhile.
class bad_screen_name {
};
