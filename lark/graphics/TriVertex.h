// Moved to lark/swtri; this forwarder stays while code written against the old place moves over.
#pragma once

#include "lark/swtri/TriVertex.h"
