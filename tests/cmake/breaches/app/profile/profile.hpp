#pragma once

#include "app/localization/table.hpp"
