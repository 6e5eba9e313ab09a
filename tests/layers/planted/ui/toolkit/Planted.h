#pragma once

#include "ui/toolkit/Control.h"
// Planted: the toolkit reaching up into the product's style sheet.
#include "ui/styles/Sheet.h"
