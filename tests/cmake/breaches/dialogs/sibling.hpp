#include "effects/burst.hpp"
