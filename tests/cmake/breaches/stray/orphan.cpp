#include "dialogs/dialog.hpp"
