// Ok: the game sees the dialog framework below it.
#include "dialogs/dialog.hpp"
#include "local.hpp"
