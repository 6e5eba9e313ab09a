#pragma once

#include "ui/toolkit/Control.h"
