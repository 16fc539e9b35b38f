#pragma once

// The client's screen, window or data could not be set up; the reason has been shown already.
class no_gui {
};
