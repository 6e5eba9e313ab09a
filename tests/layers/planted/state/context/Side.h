#pragma once

#include "Neighbour.h"
#include "state/model/Node.h"
