// What one career day counted, handed to the end panel by address.
#pragma once

struct DayStats {
  // Customers who left unserved, and the money deducted for them.
  int mCustomersLost = 0;
  int mMoneyLost = 0;
  // Prices paid by the customers whose money was collected.
  int mSales = 0;
  // Value of cakes thrown away, burnt in an oven or left over at the end of the day.
  int mWasted = 0;
  int mTips = 0;
  // The cash added at the end of the day, and the day's cash at the end of the day.
  int mTotalCash = 0;
  int mDayCash = 0;
};
