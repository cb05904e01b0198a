/*
 * Destroys a shelf place's cake together with the place.
 */
#include "game/vizare/machines/FormShelf.h"

#include "game/vizare/Zeri.h"

FormShelf::~FormShelf() {
  if (mZeri) {
    mZeri->Clear();
    delete mZeri;
    mZeri = nullptr;
  }
}
