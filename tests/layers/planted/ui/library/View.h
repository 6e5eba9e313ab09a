#pragma once

#include "ui/dialogs/Dialog.h"
