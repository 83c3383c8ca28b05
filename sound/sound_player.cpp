// SOUNDPLAY and the mapping of the game's backslash names onto host paths.
#include "sound/sound_player.h"

#include <algorithm>

#include "sound/default_service.h"

namespace zm {

namespace {
SoundService* installed = nullptr;
}  // namespace

std::string hostPath(const std::string& path) {
  std::string host = path;
  std::replace(host.begin(), host.end(), '\\', '/');
  return host;
}

void SOUNDPLAY(const std::string& path, std::int16_t mode) {
  SoundService& service = soundService();
  // An empty name is an order to stop; no warning sound is ever played in its place.
  if (path.empty()) {
    service.stop();
    return;
  }
  service.play(hostPath(path), mode == 0, mode < 0);
}

SoundService& soundService() { return installed ? *installed : defaultSoundService(); }

void setSoundService(SoundService* service) { installed = service; }

}  // namespace zm
