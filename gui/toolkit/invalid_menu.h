#pragma once

// A menu piece that cannot be made: an item or separator before the first title, or one the
// menus cannot hold.
class invalid_menu {
};
