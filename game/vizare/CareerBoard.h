// The widget on which one working day of the career is played.
#pragma once

#include "game/vizare/CustomerManager.h"

class CareerBoard {
public:
  CustomerManager mCustomers;
  // The intro's pulse (255 at the start of a period, 0 in its middle) and blink, which the
  // level environment shows on the machines and layers a purchase changed.
  int mPulseAlpha = 255;
  bool mBlinkPhase = true;
};
