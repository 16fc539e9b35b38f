#pragma once

// A file could not be opened, written or read whole.
class io_error {};
