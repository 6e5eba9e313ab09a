#pragma once

#include "ui/dialogs/Dialog.h"
// Planted: a dialog reaching across into the wave editor beside it.
#include "ui/wave/Wave.h"
