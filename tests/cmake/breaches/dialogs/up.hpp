#include "session/local.hpp"
