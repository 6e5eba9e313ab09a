#pragma once

#include "ui/library/View.h"
#include "ui/panels/Panel.h"
