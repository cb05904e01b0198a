// The customer catalogue: every customer kind and gnome kind of "MainConfig/customers.xml",
// the arrival chance table of the current arrival level and that level's order specs.
#pragma once

#include "game/data/ArrivalLevel.h"
#include "game/data/CustomerKind.h"
#include "game/data/GnomeKind.h"

#include <memory>
#include <string>
#include <utility>
#include <vector>

class ConfigSource;
class TiXmlElement;

class CustomerCatalog {
public:
  CustomerCatalog();
  ~CustomerCatalog();
  CustomerCatalog(const CustomerCatalog&) = delete;
  CustomerCatalog& operator=(const CustomerCatalog&) = delete;

  // Reads the customers file and appends its kinds. A missing or unsound file (a kind
  // without the picture of a state, a bad number or list, a name that is no resource, an id
  // or guid twice) is reported and nothing is added.
  bool Load(const ConfigSource& config, const std::string& fileName);

  // The kind with that id; null when none has it. Ids are unique.
  const CustomerKind* FindById(int id) const;
  // The id of the kind with that guid (exact, case-sensitive); -1 when none has it.
  int FindByGuid(const std::string& guid) const;
  // The kind a new customer of that id copies; null for an id below 0 or that no kind has.
  const CustomerKind* CloneById(int id) const;
  // A kind drawn from mChances with the runtime library's generator (modulo 100); null when
  // the table is empty or the drawn entry has no kind.
  const CustomerKind* CloneRandom() const;
  // The same draw for a given r in 0..99: the first entry whose cumulative percent is at
  // least r; the last entry when r is above them all.
  const CustomerKind* PickByChance(int r) const;
  // Replaces mChances from {id, percent} pairs with their running sums.
  void SetChances(const std::vector<std::pair<int, int>>& pairs);

  // The current arrival level's order specs, installed by the customer manager; null before.
  const std::vector<OrderSpec>* mOrderSpecs = nullptr;
  // Customer kinds, owned, in file order.
  std::vector<std::unique_ptr<CustomerKind>> mTypes;
  // {kind id, cumulative percent} of the current arrival level.
  std::vector<std::pair<int, int>> mChances;
  // Gnome kinds, owned, in file order.
  std::vector<std::unique_ptr<GnomeKind>> mGnomeTypes;
};
