// What the resource manager needs from the application beyond what fonts need: the
// display its surface images belong to, the 3D switch read by the manifest's "nobits3d"
// and "nobits2d", and the sound manager that holds loaded sounds.
#pragma once

#include "lark/fonts/FontHost.h"

namespace Lark {

class DDInterface;
class SoundManager;

class ResourceHost : public FontHost {
public:
  // The display new surface images are made for; may be null (images then stay in memory).
  virtual DDInterface* GetDisplay() = 0;
  // True while the display draws through the 3D path.
  virtual bool Is3DAccelerated() = 0;
  // The sound manager, or null when sound is off (sound loads then fail).
  virtual SoundManager* GetSoundManager() = 0;
};

} // namespace Lark
