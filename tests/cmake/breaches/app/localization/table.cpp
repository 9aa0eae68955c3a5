#include "app/localization/table.hpp"
#include "app/profile/profile.hpp"
