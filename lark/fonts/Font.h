// Moved to lark/graphics; this forwarder stays while code written against the old place moves
// over.
#pragma once

#include "lark/graphics/Font.h"
