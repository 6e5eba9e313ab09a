#pragma once

#include "ui/visualisers/Scope.h"
