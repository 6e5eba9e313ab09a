#pragma once

#include "ui/library/View.h"
// Planted: the preset library reaching up into the editor that shows it.
#include "ui/editor/Editor.h"
