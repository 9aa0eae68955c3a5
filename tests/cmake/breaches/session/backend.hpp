#include "platform/headless/headless_backend.hpp"
