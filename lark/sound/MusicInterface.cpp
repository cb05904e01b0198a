/*
 * Gives the plain interface empty bodies: both loads and IsPlaying report false, and every other
 * call does nothing, so code with sound off runs the same calls without a library.
 */
#include "lark/sound/MusicInterface.h"

namespace Lark {

// Always false, so no id ever holds a track in this class.
bool MusicInterface::LoadMusic(int, const std::string&) { return false; }
bool MusicInterface::LoadMusicFromMemory(int, const void*, uint32_t) { return false; }
void MusicInterface::PlayMusic(int, int, bool) {}
void MusicInterface::StopMusic(int) {}
void MusicInterface::PauseMusic(int) {}
void MusicInterface::ResumeMusic(int) {}
void MusicInterface::StopAllMusic() {}
void MusicInterface::UnloadMusic(int) {}
void MusicInterface::UnloadAllMusic() {}
void MusicInterface::PauseAllMusic() {}
void MusicInterface::ResumeAllMusic() {}
void MusicInterface::FadeIn(int, int, double, bool) {}
void MusicInterface::FadeOut(int, bool, double) {}
void MusicInterface::FadeOutAll(bool, double) {}
void MusicInterface::SetTrackVolume(int, double) {}
void MusicInterface::SetTrackVolumeCap(int, double) {}
bool MusicInterface::IsPlaying(int) { return false; }
void MusicInterface::SetVolume(double) {}
void MusicInterface::SetAmplify(int, double) {}
void MusicInterface::Update() {}

} // namespace Lark
