#include "params/parameter_file.h"
