#pragma once

#include "state/context/Side.h"
