#pragma once

#include "ui/styles/Sheet.h"
// Planted: a display reaching up into the panels that place it.
#include "ui/panels/Panel.h"
