#include "plot/Frame.h"
