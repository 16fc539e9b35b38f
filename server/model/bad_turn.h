#pragma once

// No nation is current: no game has been set up.
class bad_turn {};
