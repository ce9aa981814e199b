// The shade record is plain data; this file keeps the pair complete.
#include "effects/Shade.h"
