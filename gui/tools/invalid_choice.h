#pragma once

// The placement chooser was asked for its choice while it had none.
class invalid_choice {
};
