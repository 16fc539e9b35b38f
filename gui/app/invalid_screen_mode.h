#pragma once

// No screen mode the client can run in: neither the preferences nor the user gave one.
class invalid_screen_mode {
};
