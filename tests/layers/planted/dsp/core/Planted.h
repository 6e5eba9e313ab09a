#pragma once

#include "state/context/Side.h"
// Planted: the DSP reaching across into the text catalogue beside it.
#include "texts/Text.h"
