// A place on the shelf of a cookie oven or display case. It owns the cake standing on it.
#pragma once

#include "game/vizare/machines/Form.h"

class Zeri;

class FormShelf : public Form {
public:
  FormShelf() = default;
  // Clears and deletes the cake.
  ~FormShelf() override;

  // Null when the place is empty.
  Zeri* mZeri = nullptr;
};
