#pragma once

#include "state/model/StateValueListener.h"
