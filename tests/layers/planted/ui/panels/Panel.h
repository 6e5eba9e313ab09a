#pragma once

#include "ui/toolkit/Control.h"
#include "ui/visualisers/Scope.h"
