#pragma once

#include "ui/factory/Factory.h"
