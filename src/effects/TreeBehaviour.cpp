// The tree decorations' marker has nothing to do at run time; this file keeps the pair complete.
#include "effects/TreeBehaviour.h"
