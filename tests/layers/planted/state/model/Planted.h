#pragma once

// Planted: the state framework reaching up into the contexts built on it.
#include "state/context/Side.h"
