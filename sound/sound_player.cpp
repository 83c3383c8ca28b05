// SOUNDPLAY and the mapping of the game's backslash names onto host paths.
#include "sound/sound_player.h"

#include "sound/default_service.h"

namespace zm {

namespace {
SoundService* installed = nullptr;
}  // namespace

std::string hostPath(const std::string& path) {
  // Every cue is APPDIR + "\NAME" and no cue name holds another backslash, so the last one is
  // the cue's own. Any before it belong to the folder's name, which the host may allow.
  std::string host = path;
  const auto cue = host.rfind('\\');
  if (cue != std::string::npos) host[cue] = '/';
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
