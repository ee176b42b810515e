// Variance is plain data; this unit keeps its header standing on its own.
#include "gamecore/ps/Variance.h"
