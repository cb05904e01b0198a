// Moved to lark/base; this forwarder stays while code written against the old place moves over.
#pragma once

#include "lark/base/CritSect.h"
