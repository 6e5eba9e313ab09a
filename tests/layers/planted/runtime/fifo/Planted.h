#pragma once

#include "runtime/fifo/Queue.h"
// Planted: the runtime reaching up into the state framework.
#include "state/model/Node.h"
