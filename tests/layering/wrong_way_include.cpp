// Compiled as a file of the storage layer by the layering tests: the library layer lies above
// storage, so this include must not be found there.
#include "library/coding_types.h"
