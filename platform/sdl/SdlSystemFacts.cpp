/*
 * Gathers kernel and distribution descriptions, the video and audio drivers SDL is using (if any),
 * and the linked SDL version formatted as major.minor.patch.
 */
#include "platform/SystemFacts.h"

#include <SDL.h>

#include <string>

namespace platform {

SystemFacts GetSystemFacts() {
  SystemFacts facts;
  facts.kernel = KernelDescription();
  facts.distribution = DistributionDescription();
  if (const char* video = SDL_GetCurrentVideoDriver())
    facts.videoDriver = video;
  if (const char* audio = SDL_GetCurrentAudioDriver())
    facts.audioDriver = audio;
  SDL_version linked;
  SDL_GetVersion(&linked);
  facts.sdlVersion = std::to_string(linked.major) + "." + std::to_string(linked.minor) + "." +
                     std::to_string(linked.patch);
  return facts;
}

} // namespace platform
