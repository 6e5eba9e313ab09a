#pragma once

#include "runtime/fifo/Queue.h"
