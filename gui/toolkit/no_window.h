#pragma once

// A gadget was asked for something only an open window has.
class no_window {
};
