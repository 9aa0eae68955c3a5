#include "../dialogs/dialog.hpp"
