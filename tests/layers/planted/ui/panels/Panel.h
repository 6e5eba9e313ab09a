#pragma once

#include "ui/toolkit/Control.h"
#include "ui/wave/Wave.h"
#include "ui/visualisers/Scope.h"
