#pragma once

// A signal bit above 31, or a mask that does not hold exactly one bit.
class bad_signal {};
