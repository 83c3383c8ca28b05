// The length of a Standard MIDI File: its last event, by its own tempo map.
#include <gtest/gtest.h>

#include <cstdint>
#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "sound/midi_length.h"

namespace zm {
namespace {

using Bytes = std::vector<std::uint8_t>;

void putBig(Bytes& out, std::uint32_t value, int bytes) {
  for (int i = bytes - 1; i >= 0; --i) out.push_back(static_cast<std::uint8_t>(value >> (8 * i)));
}

Bytes chunk(const char* tag, const Bytes& content) {
  Bytes out(tag, tag + 4);
  putBig(out, static_cast<std::uint32_t>(content.size()), 4);
  out.insert(out.end(), content.begin(), content.end());
  return out;
}

// A file of the given format and division with these chunks after its header.
Bytes smf(int format, std::uint16_t division, std::initializer_list<Bytes> chunks) {
  Bytes header;
  putBig(header, static_cast<std::uint32_t>(format), 2);
  putBig(header, static_cast<std::uint32_t>(chunks.size()), 2);
  putBig(header, division, 2);
  Bytes out = chunk("MThd", header);
  for (const Bytes& c : chunks) out.insert(out.end(), c.begin(), c.end());
  return out;
}

Bytes track(const Bytes& events) { return chunk("MTrk", events); }

const Bytes kEnd = {0x00, 0xFF, 0x2F, 0x00};
Bytes with(Bytes events, const Bytes& more) {
  events.insert(events.end(), more.begin(), more.end());
  return events;
}

// A note held 96 ticks (half a second at 96 to the quarter and the default 120 beats).
const Bytes kHalfSecondNote = {0x00, 0x90, 60, 100, 0x60, 0x80, 60, 0};
// A tempo of 240 beats: 250000 microseconds a quarter.
const Bytes kFastTempo = {0x00, 0xFF, 0x51, 0x03, 0x03, 0xD0, 0x90};

struct Case {
  const char* name;
  Bytes file;
  std::optional<double> seconds;
};

void expectSeconds(const Case& c) {
  SCOPED_TRACE(c.name);
  const auto seconds = midiFileSeconds(c.file);
  ASSERT_EQ(seconds.has_value(), c.seconds.has_value())
      << "read " << (seconds ? std::to_string(*seconds) + " s" : "no length");
  if (seconds) {
    EXPECT_NEAR(*seconds, *c.seconds, 1e-9);
  }
}

TEST(MidiFileSeconds, ReadsTheLastEventByTheTempoMap) {
  const Bytes note = track(with(kHalfSecondNote, kEnd));
  const Bytes bare = smf(0, 96, {note});
  // RIFF's sizes are little-endian; a chunk of an odd size is padded to an even one.
  Bytes riff = {'R', 'I', 'F', 'F', 0,   0,   0,   0,   'R',
                'M', 'I', 'D', 'L', 'I', 'S', 'T', 1,   0,
                0,   0,   'x', 0,   'd', 'a', 't', 'a', static_cast<std::uint8_t>(bare.size()),
                0,   0,   0};
  riff.insert(riff.end(), bare.begin(), bare.end());
  const Case cases[] = {
      {"one half-second note", bare, 0.5},
      {"wrapped in RIFF", riff, 0.5},
      {"the end of track later than the note", smf(0, 96, {track(with(kHalfSecondNote,
                                                                   {0x60, 0xFF, 0x2F, 0x00}))}),
       1.0},
      {"no end of track: the last event", smf(0, 96, {track(kHalfSecondNote)}), 0.5},
      {"bytes after the end of track are not events",
       smf(0, 96, {track(with(with(kHalfSecondNote, kEnd), {0x7F, 0x90}))}), 0.5},
      // Half a second at 120 beats, then 96 ticks at 240.
      {"a faster tempo half-way",
       smf(0, 96, {track(with(with(with(kHalfSecondNote, kFastTempo), kHalfSecondNote), kEnd))}),
       0.75},
      {"a tempo at the very end changes nothing",
       smf(0, 96, {track(with(with(kHalfSecondNote, kFastTempo), kEnd))}), 0.5},
      // Format 1: the tempo track sets the pace of the other, which ends last.
      {"the tempo of another track",
       smf(1, 96, {track(with(kFastTempo, kEnd)), track(with(kHalfSecondNote, kEnd))}), 0.25},
      {"the longest track counts",
       smf(1, 96, {track(kEnd), track(with(kHalfSecondNote, kEnd))}), 0.5},
      // Running status, a two-byte long delta (200 ticks), a one-data-byte message, a sysex
      // and a long text event (200 bytes, its length two bytes long) among the notes.
      {"running status and long events",
       [] {
         Bytes e = {0x00, 0xC0, 19, 0x00, 0x90, 60, 100, 0x00, 64, 100, 0x00, 0xF0, 0x02, 0x7E,
                    0xF7, 0x00, 0xFF, 0x01, 0x81, 0x48};
         e.insert(e.end(), 200, 'a');
         e.insert(e.end(), {0x00, 0xD0, 0x10, 0x81, 0x48, 0x80, 60, 0, 0x00, 0x80, 64, 0});
         return smf(0, 96, {track(with(e, kEnd))});
       }(),
       200.0 / 192},
      // 25 frames a second of 40 ticks: 1000 ticks a second, whatever the tempo says.
      {"time code",
       smf(0, 0xE728,
           {track(with(kFastTempo, {0x83, 0x74, 0xFF, 0x2F, 0x00}))}),  // 500 ticks
       0.5},
      {"a chunk of an unknown kind", smf(0, 96, {chunk("XFIH", {1, 2, 3}), note}), 0.5},
      {"an empty file", {}, std::nullopt},
      {"not a MIDI file", Bytes{'R', 'I', 'F', 'F', 4, 0, 0, 0, 'W', 'A', 'V', 'E'},
       std::nullopt},
      {"format 2: one sequence after another", smf(2, 96, {note, note}), std::nullopt},
      {"no track", smf(0, 96, {}), std::nullopt},
      {"a data byte with no status before it", smf(0, 96, {track({0x00, 60, 100})}),
       std::nullopt},
      {"a delta that runs off the track", smf(0, 96, {track({0x81, 0x80})}), std::nullopt},
      {"a delta longer than four bytes", smf(0, 96, {track({0x81, 0x81, 0x81, 0x81, 0x00})}),
       std::nullopt},
      {"an event cut short", smf(0, 96, {track({0x00, 0x90, 60})}), std::nullopt},
      {"a meta event longer than its track", smf(0, 96, {track({0x00, 0xFF, 0x01, 0x05, 'a'})}),
       std::nullopt},
      {"a chunk longer than the file", [&note] {
         Bytes f = smf(0, 96, {note});
         f[f.size() - note.size() + 7] += 1;
         return f;
       }(), std::nullopt},
      {"a real-time message in a track", smf(0, 96, {track({0x00, 0xF8, 0x00, 0xFF, 0x2F, 0x00})}),
       std::nullopt},
  };
  for (const Case& c : cases) expectSeconds(c);
}

// Under running status a message's first data byte stands where its status byte would: a
// program change or channel pressure has nothing after it, every other channel message one more
// byte. Three messages of each kind, 96 ticks apart, then the end a further 96 on: 1.5 s. A
// reader that skips the wrong number of bytes takes a delta for data, or data for a delta.
TEST(MidiFileSeconds, RunningStatusKeepsEachMessagesLength) {
  struct Kind {
    const char* name;
    std::uint8_t status;
    Bytes data;
  };
  const Kind kinds[] = {
      {"note off", 0x80, {60, 0}},        {"note on", 0x93, {60, 100}},
      {"key pressure", 0xA0, {60, 50}},   {"controller", 0xB5, {7, 100}},
      {"program change", 0xC0, {19}},     {"program change, channel 16", 0xCF, {19}},
      {"channel pressure", 0xD0, {64}},   {"channel pressure, channel 16", 0xDF, {64}},
      {"pitch bend", 0xE0, {0x00, 0x40}},
  };
  for (const Kind& k : kinds) {
    Bytes events = {0x00, k.status};
    events.insert(events.end(), k.data.begin(), k.data.end());
    for (int i = 0; i < 2; ++i) {
      events.push_back(0x60);
      events.insert(events.end(), k.data.begin(), k.data.end());
    }
    expectSeconds({k.name, smf(0, 96, {track(with(events, {0x60, 0xFF, 0x2F, 0x00}))}), 1.5});
  }
}

}  // namespace
}  // namespace zm
