// Makes the game's six sound cues as WAV files and measures them: `make_cues [--check] DIR`.
// The cues are koto, shamisen, taiko and wooden clappers on pentatonic scales, 22050 Hz mono.
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "sound/wav_file.h"

namespace {

namespace fs = std::filesystem;
using Wave = std::vector<float>;

constexpr int kRate = 22050;
constexpr double kPi = 3.14159265358979323846;
constexpr float kPeak = 0.89f;  // about -1 dBFS

// A fixed noise source, so that every run writes the same files.
class Noise {
 public:
  explicit Noise(std::uint32_t seed) : state_(seed) {}
  float next() {
    state_ = state_ * 1664525u + 1013904223u;
    return float(state_ >> 8) / float(1u << 24) * 2.0f - 1.0f;
  }

 private:
  std::uint32_t state_;
};

double midiHz(int note) { return 440.0 * std::pow(2.0, (note - 69) / 12.0); }
std::size_t samples(double seconds) { return static_cast<std::size_t>(seconds * kRate); }

// A plucked string (Karplus-Strong with an all-pass for exact tuning): bright and short for the
// shamisen, softer and ringing for the koto.
Wave pluck(double hz, double seconds, double brightness, double ring, std::uint32_t seed,
           double buzz = 0.0) {
  const double period = double(kRate) / hz - 0.5;
  const auto length = static_cast<std::size_t>(std::floor(period));
  const double frac = period - double(length);
  const double c = (1.0 - frac) / (1.0 + frac);
  const double loss = std::pow(0.001, 1.0 / (hz * ring));
  Noise noise(seed);
  std::vector<double> line(length);
  double low = 0.0;
  for (double& v : line) v = low += brightness * (noise.next() - low);
  double mean = 0.0;
  for (double v : line) mean += v / double(length);
  for (double& v : line) v -= mean;
  Wave out(samples(seconds));
  double prev = 0.0, apIn = 0.0, apOut = 0.0;
  std::size_t at = 0;
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double y = line[at];
    const double avg = 0.5 * (y + prev);
    prev = y;
    const double ap = c * avg + apIn - c * apOut;
    apIn = avg;
    apOut = ap;
    line[at] = loss * ap;
    at = (at + 1) % length;
    out[n] = float(buzz > 0.0 ? std::tanh(buzz * y) / std::tanh(buzz) : y);
  }
  // A short attack and release, so that a note neither starts nor ends with a click.
  const std::size_t attack = std::min(out.size(), samples(0.0015));
  for (std::size_t i = 0; i < attack; ++i) out[i] *= float(i) / float(attack);
  const std::size_t release = std::min(out.size(), samples(0.03));
  for (std::size_t i = 0; i < release; ++i) out[out.size() - 1 - i] *= float(i) / float(release);
  return out;
}

Wave koto(int note, double seconds, std::uint32_t seed) {
  return pluck(midiHz(note), seconds, 0.25, 2.4, seed);
}
Wave shamisen(int note, double seconds, std::uint32_t seed) {
  return pluck(midiHz(note), seconds, 0.5, 0.7, seed, 1.8);
}

// A drum head: a low tone that falls in pitch after the strike, and the stick's thud.
Wave taiko(double hz, double seconds, double decay, std::uint32_t seed) {
  Wave out(samples(seconds));
  Noise noise(seed);
  double phase = 0.0, low = 0.0;
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double t = double(n) / kRate;
    const double f = hz * (1.0 + 0.6 * std::exp(-t / 0.04));
    phase += 2.0 * kPi * f / kRate;
    const double body = std::sin(phase) + 0.3 * std::sin(1.58 * phase);
    low += 0.15 * (noise.next() - low);
    const double fade = std::min({1.0, t / 0.001, (seconds - t) / 0.02});
    out[n] = float((body * std::exp(-t / decay) + 1.5 * low * std::exp(-t / 0.012)) * fade);
  }
  return out;
}

// Struck wood: a few damped modes and the click of the strike.
Wave wood(const std::vector<double>& modes, double decay, double seconds, std::uint32_t seed) {
  Wave out(samples(seconds));
  Noise noise(seed);
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double t = double(n) / kRate;
    double v = 0.0;
    for (std::size_t m = 0; m < modes.size(); ++m) {
      v += std::sin(2.0 * kPi * modes[m] * t) * std::exp(-t / (decay / double(m + 1))) /
           double(m + 1);
    }
    v += 0.4 * noise.next() * std::exp(-t / 0.0015);
    const double fade = std::min({1.0, t / 0.0005, (seconds - t) / 0.01});
    out[n] = float(v * fade);
  }
  return out;
}

// A small hand bell: inharmonic partials that ring on.
Wave bell(double hz, double seconds) {
  Wave out(samples(seconds));
  const double partials[][3] = {{1.0, 1.0, 0.9}, {2.76, 0.5, 0.4}, {5.4, 0.25, 0.2}};
  for (std::size_t n = 0; n < out.size(); ++n) {
    const double t = double(n) / kRate;
    double v = 0.0;
    for (const auto& p : partials)
      v += p[1] * std::sin(2.0 * kPi * hz * p[0] * t) * std::exp(-t / p[2]);
    out[n] = float(v * std::min({1.0, t / 0.001, (seconds - t) / 0.05}));
  }
  return out;
}

// Adds `sound` at `at`; in a loop whatever runs past the end comes round to the start, so the
// last sample leads into the first as any two neighbours do.
void mix(Wave& into, const Wave& sound, std::size_t at, float gain, bool loop) {
  for (std::size_t i = 0; i < sound.size(); ++i) {
    std::size_t n = at + i;
    if (n >= into.size()) {
      if (!loop) break;
      n %= into.size();
    }
    into[n] += gain * sound[i];
  }
}

struct Note {
  double beat, beats;
  int midi;
};

void normalise(Wave& w) {
  float peak = 0.0f;
  for (float v : w) peak = std::max(peak, std::fabs(v));
  if (peak > 0.0f) {
    for (float& v : w) v *= kPeak / peak;
  }
}

void fadeOut(Wave& w, double seconds) {
  const std::size_t n = std::min(w.size(), samples(seconds));
  for (std::size_t i = 0; i < n; ++i) w[w.size() - 1 - i] *= float(i) / float(n);
}

// In-scale (D Eb G A Bb): the title music, slow koto over low strings and a few drum strokes.
Wave titleMusic() {
  const double beat = 60.0 / 72.0;
  const std::vector<Note> melody = {
      {0, 1, 69},  {1, 1, 70},  {2, 2, 69},    {4, 1, 67},     {5, .5, 69},  {5.5, .5, 67},
      {6, 2, 63},  {8, 1, 62},  {9, 1, 63},    {10, 1, 67},    {11, 1, 69},  {12, 1, 70},
      {13, 1, 69}, {14, 2, 67}, {16, 1.5, 74}, {17.5, .5, 75}, {18, 1, 74},  {19, 1, 70},
      {20, 2, 69}, {22, 1, 67}, {23, 1, 69},   {24, 1, 70},    {25, .5, 69}, {25.5, .5, 67},
      {26, 1, 63}, {27, 1, 62}, {28, 4, 62},   {28.05, 4, 69}, {28.1, 4, 74}};
  const int roots[] = {50, 55, 50, 45, 50, 55, 45, 50};
  Wave w(samples(32 * beat + 2.5));
  std::uint32_t seed = 1;
  for (const Note& n : melody) {
    mix(w, koto(n.midi, std::max(n.beats * beat + 1.2, 2.0), seed++), samples(n.beat * beat), 0.8f,
        false);
  }
  for (int bar = 0; bar < 8; ++bar) {
    const std::size_t at = samples(bar * 4 * beat);
    mix(w, koto(roots[bar], 4 * beat + 0.8, seed++), at, 0.5f, false);
    mix(w, koto(roots[bar] + 7, 2 * beat, seed++), at + samples(2 * beat), 0.35f, false);
  }
  for (double b : {0.0, 8.0, 16.0, 24.0, 28.0}) {
    mix(w, taiko(62.0, 1.6, 0.45, seed++), samples(b * beat), b == 0.0 || b == 28.0 ? 0.9f : 0.5f,
        false);
  }
  normalise(w);
  fadeOut(w, 1.5);
  return w;
}

// Yo scale (D E G A B): the desk music, an easy shamisen tune over koto, as a seamless loop.
Wave deskMusic() {
  const double beat = 60.0 / 105.0;
  const std::vector<Note> melody = {
      {0, .5, 74},    {.5, .5, 71},   {1, 1, 69},   {2, .5, 67},    {2.5, .5, 69},  {3, 1, 71},
      {4, .5, 74},    {4.5, .5, 76},  {5, 1, 74},   {6, .5, 71},    {6.5, .5, 69},  {7, 1, 67},
      {8, .5, 69},    {8.5, .5, 71},  {9, .5, 69},  {9.5, .5, 67},  {10, 1, 64},    {11, 1, 67},
      {12, .5, 69},   {12.5, .5, 67}, {13, .5, 64}, {13.5, .5, 62}, {14, 2, 62},    {16, 1, 67},
      {17, .5, 69},   {17.5, .5, 71}, {18, 1, 74},  {19, 1, 71},    {20, .5, 76},   {20.5, .5, 74},
      {21, .5, 71},   {21.5, .5, 74}, {22, 2, 76},  {24, .5, 74},   {24.5, .5, 71}, {25, .5, 69},
      {25.5, .5, 71}, {26, 1, 67},    {27, 1, 64},  {28, .5, 67},   {28.5, .5, 64}, {29, .5, 62},
      {29.5, .5, 64}, {30, 2, 62}};
  const int roots[] = {50, 55, 50, 45, 55, 50, 45, 50};
  Wave w(samples(32 * beat));
  std::uint32_t seed = 100;
  for (const Note& n : melody) {
    mix(w, shamisen(n.midi, n.beats * beat + 0.4, seed++), samples(n.beat * beat), 0.7f, true);
  }
  for (int bar = 0; bar < 8; ++bar) {
    const double b = bar * 4;
    mix(w, koto(roots[bar], 2 * beat + 0.5, seed++), samples(b * beat), 0.45f, true);
    mix(w, koto(roots[bar] + 12, beat, seed++), samples((b + 2) * beat), 0.3f, true);
    mix(w, koto(roots[bar] + 7, beat, seed++), samples((b + 3) * beat), 0.3f, true);
    mix(w, wood({950, 1530, 2650}, 0.05, 0.15, seed++), samples(b * beat), 0.25f, true);
  }
  normalise(w);
  return w;
}

// In-scale again, fast: the bout music, a shamisen riff over driving taiko, as a seamless loop.
Wave boutMusic() {
  const double beat = 60.0 / 140.0;
  const std::vector<std::vector<int>> riffs = {{62, 62, 70, 69, 67, 69, 63, 62},
                                               {62, 62, 70, 74, 75, 74, 70, 69},
                                               {67, 67, 69, 70, 69, 67, 63, 67},
                                               {69, 70, 69, 67, 63, 62, 57, 62}};
  const int order[] = {0, 1, 0, 2, 0, 1, 2, 3};
  // Eighth notes of one bar: 2 a big stroke, 1 a small one, 3 the rim.
  const int drums[] = {2, 0, 1, 2, 3, 1, 2, 1};
  Wave w(samples(32 * beat));
  std::uint32_t seed = 500;
  for (int bar = 0; bar < 8; ++bar) {
    for (int e = 0; e < 8; ++e) {
      const double b = bar * 4 + e * 0.5;
      const std::size_t at = samples(b * beat);
      mix(w, shamisen(riffs[order[bar]][e], 0.5 * beat + 0.25, seed++), at, 0.55f, true);
      if (drums[e] == 2) mix(w, taiko(70.0, 0.7, 0.22, seed++), at, 0.9f, true);
      if (drums[e] == 1) mix(w, taiko(95.0, 0.4, 0.1, seed++), at, 0.45f, true);
      if (drums[e] == 3) mix(w, wood({1700, 2900}, 0.03, 0.1, seed++), at, 0.3f, true);
    }
    mix(w, koto(50, 4 * beat, seed++), samples(bar * 4 * beat), 0.5f, true);
  }
  normalise(w);
  return w;
}

// One knock on a wooden block, well inside the 200 ms between curtain steps.
Wave knock() {
  Wave w = wood({880, 1420, 2460}, 0.045, 0.15, 900);
  normalise(w);
  return w;
}

// The clappers that open a bout: two sharp strokes, the second answering the first.
Wave clappers() {
  Wave w(samples(0.9));
  mix(w, wood({2050, 3150, 4300}, 0.05, 0.45, 910), 0, 1.0f, false);
  mix(w, wood({2050, 3150, 4300}, 0.05, 0.5, 911), samples(0.32), 1.0f, false);
  // A little of the hall answering.
  Wave echo = w;
  mix(w, echo, samples(0.07), 0.25f, false);
  normalise(w);
  fadeOut(w, 0.05);
  return w;
}

// The winner's flourish: a drum stroke, a rising run on the koto and a bell.
Wave flourish() {
  Wave w(samples(1.6));
  mix(w, taiko(65.0, 1.0, 0.35, 920), 0, 0.8f, false);
  const int run[] = {62, 64, 67, 69, 71, 74, 76, 79};
  for (int i = 0; i < 8; ++i)
    mix(w, koto(run[i], 1.2, 921 + i), samples(0.05 + 0.045 * i), 0.6f, false);
  mix(w, bell(1318.5, 1.1), samples(0.45), 0.35f, false);
  mix(w, taiko(65.0, 1.0, 0.35, 930), samples(0.45), 0.6f, false);
  normalise(w);
  fadeOut(w, 0.2);
  return w;
}

bool writeWav(const fs::path& path, const Wave& w) {
  std::vector<std::int16_t> pcm(w.size());
  for (std::size_t i = 0; i < w.size(); ++i) {
    pcm[i] = static_cast<std::int16_t>(std::lround(std::clamp(w[i], -1.0f, 1.0f) * 32767.0f));
  }
  return zm::writeMonoWav(path, pcm, kRate);
}

struct Cue {
  const char* name;
  Wave (*make)();
  bool loop;
  double minSeconds, maxSeconds;
};

const Cue kCues[] = {
    {"BGM1.WAV", titleMusic, false, 20.0, 40.0}, {"BGM2.wav", deskMusic, true, 8.0, 30.0},
    {"BGM3.wav", boutMusic, true, 8.0, 30.0},    {"KAN.WAV", knock, false, 0.05, 0.2},
    {"KAN1.WAV", clappers, false, 0.3, 1.5},     {"IYO.WAV", flourish, false, 0.5, 3.0},
};

// Reads a 16-bit PCM WAV back; empty when it is anything else.
std::vector<std::int16_t> readWav(const fs::path& path, int& rate, int& channels) {
  std::ifstream in(path, std::ios::binary);
  std::vector<char> b((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
  auto u32 = [&](std::size_t at) {
    std::uint32_t v;
    std::memcpy(&v, &b[at], 4);
    return v;
  };
  auto u16 = [&](std::size_t at) {
    std::uint16_t v;
    std::memcpy(&v, &b[at], 2);
    return v;
  };
  if (b.size() < 44 || std::memcmp(b.data(), "RIFF", 4) || std::memcmp(&b[8], "WAVE", 4)) return {};
  std::vector<std::int16_t> pcm;
  for (std::size_t at = 12; at + 8 <= b.size();) {
    const std::uint32_t size = u32(at + 4);
    if (!std::memcmp(&b[at], "fmt ", 4)) {
      if (u16(at + 8) != 1 || u16(at + 22) != 16) return {};
      channels = u16(at + 10);
      rate = static_cast<int>(u32(at + 12));
    } else if (!std::memcmp(&b[at], "data", 4) && at + 8 + size <= b.size()) {
      pcm.resize(size / 2);
      std::memcpy(pcm.data(), &b[at + 8], pcm.size() * 2);
    }
    at += 8 + size + (size & 1);
  }
  return pcm;
}

// Measures each cue: length, peak, clipping, how it starts and ends, and for a loop whether
// its end joins its start no harder than the music's own steps from sample to sample.
bool check(const fs::path& dir) {
  bool good = true;
  std::uintmax_t total = 0;
  for (const Cue& cue : kCues) {
    int rate = 0, channels = 0;
    const fs::path path = dir / cue.name;
    const std::vector<std::int16_t> s =
        fs::exists(path) ? readWav(path, rate, channels) : std::vector<std::int16_t>{};
    if (s.empty() || rate != kRate || channels != 1) {
      std::printf("%-9s missing or not 22050 Hz mono 16-bit\n", cue.name);
      good = false;
      continue;
    }
    total += fs::file_size(path);
    const double seconds = double(s.size()) / rate;
    int peak = 0, clipped = 0;
    std::vector<int> steps;
    for (std::size_t i = 0; i < s.size(); ++i) {
      peak = std::max(peak, std::abs(int(s[i])));
      clipped += s[i] >= 32767 || s[i] <= -32767;
      if (i + 1 < s.size()) steps.push_back(std::abs(int(s[i + 1]) - int(s[i])));
    }
    std::sort(steps.begin(), steps.end());
    const int step999 = steps[steps.size() * 999 / 1000];
    const int edgeIn = std::abs(int(s.front())), edgeOut = std::abs(int(s.back()));
    const int seam = std::abs(int(s.front()) - int(s.back()));
    // The sharpest step within 2 ms on either side of the join, the join itself left out.
    int nearSeam = 0;
    for (std::size_t i = 1; i < samples(0.002); ++i) {
      nearSeam = std::max({nearSeam, std::abs(int(s[i]) - int(s[i - 1])),
                           std::abs(int(s[s.size() - i]) - int(s[s.size() - i - 1]))});
    }
    const double peakDb = 20.0 * std::log10(peak / 32768.0);
    std::printf("%-9s %6.2f s  peak %6.2f dBFS  clipped %d  ", cue.name, seconds, peakDb, clipped);
    bool ok =
        seconds >= cue.minSeconds && seconds <= cue.maxSeconds && clipped == 0 && peakDb > -3.0;
    if (cue.loop) {
      std::printf("join step %d, steps beside it <= %d, 99.9%% of steps <= %d\n", seam, nearSeam,
                  step999);
      ok = ok && seam <= nearSeam;
    } else {
      std::printf("first %d last %d\n", edgeIn, edgeOut);
      ok = ok && edgeIn < 200 && edgeOut < 200;
    }
    if (!ok) std::printf("%-9s FAILS its check\n", cue.name);
    good = good && ok;
  }
  std::printf("total %ju bytes\n", total);
  return good;
}

}  // namespace

int main(int argc, char** argv) {
  if (argc == 3 && std::string(argv[1]) == "--check") return check(argv[2]) ? 0 : 1;
  if (argc != 2) {
    std::fprintf(stderr, "usage: make_cues DIR | make_cues --check DIR\n");
    return 2;
  }
  const fs::path dir = argv[1];
  fs::create_directories(dir);
  for (const Cue& cue : kCues) {
    if (!writeWav(dir / cue.name, cue.make())) {
      std::fprintf(stderr, "cannot write %s\n", (dir / cue.name).c_str());
      return 1;
    }
  }
  return check(dir) ? 0 : 1;
}
