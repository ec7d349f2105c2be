#include "state/parameter_mapping.h"
