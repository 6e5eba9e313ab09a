#pragma once

#include "ui/wave/Wave.h"
// Planted: the wave editor reaching up into the panels that place it.
#include "ui/panels/Panel.h"
