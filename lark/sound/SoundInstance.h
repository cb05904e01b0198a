// One playback of a loaded sound, with its own volume, pan and pitch.
#pragma once

namespace Lark {

class SoundInstance {
public:
  virtual ~SoundInstance() = default;
  // Stops for good; the manager deletes a discarded instance when it needs the channel.
  virtual void Discard() = 0;
  virtual void SetBaseVolume(double volume) = 0;
  virtual void SetBasePan(int pan) = 0;
  virtual void ShiftPitch(double semitones) = 0;
  virtual void SetVolume(double volume) = 0;
  virtual void SetPan(int pan) = 0;
  virtual bool Play(bool looping, bool autoDiscard) = 0;
  virtual void Stop() = 0;
  virtual bool IsPlaying() = 0;
  virtual bool IsDiscarded() = 0;
  virtual double GetVolume() = 0;
};

} // namespace Lark
