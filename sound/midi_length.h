// How long a Standard MIDI File plays, read from the file itself.
#pragma once

#include <cstdint>
#include <optional>
#include <span>

namespace zm {

// The time, in seconds from the start, of the file's last event (over all its tracks), by the
// file's own tempo map: the moment a sequencer has played everything in it. The file may be bare
// ("MThd") or wrapped in RIFF ("RMID"). Nothing for a file that cannot be read to its end as a
// single-track or simultaneous-tracks file (formats 0 and 1).
std::optional<double> midiFileSeconds(std::span<const std::uint8_t> file);

}  // namespace zm
