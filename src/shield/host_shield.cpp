#include "shield/host_shield.h"
