#include "session/game_dialog.hpp"
