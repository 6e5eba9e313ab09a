#pragma once

#include "state/context/Side.h"
#include "texts/Text.h"
