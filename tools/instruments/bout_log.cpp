// bout-log: plays bouts headless with the real rules and prints what the arena would show.
#include <charconv>
#include <cstdint>
#include <cstdio>
#include <deque>
#include <fstream>
#include <iostream>
#include <iterator>
#include <memory>
#include <optional>
#include <random>
#include <sstream>
#include <string>
#include <vector>

#include "arena/bout.h"
#include "arena/headless_fighters.h"
#include "arena/log_stage.h"
#include "arena/quiet_stage.h"
#include "roster/random.h"
#include "roster/roster.h"

namespace {

using namespace zm;

// Printed to stderr after the message of every argument error.
constexpr const char* kUsage =
    "usage: bout-log --east HP,ATK,DEF,SPD,LUCK --west HP,ATK,DEF,SPD,LUCK\n"
    "                [--east-name NAME] [--west-name NAME]\n"
    "                (--seed N [--bouts N] | --draws FILE) [--answers y,n,...]\n";

// Thrown for any bad flag, value or file; main prints the reason with the usage and exits with 2.
struct BadArguments {
  std::string why;
};

// The real generator for a run that repeats. Its first stream and the stream of each reseed
// are seeded from N and the reseed's number together, mixed by std::seed_seq (an algorithm the
// standard fixes, so a seed plays the same bouts everywhere): different seeds give independent
// runs, not one sequence of streams entered at different places.
class SeededRandom : public RandomSource {
 public:
  // The first stream is seeded as reseed number 0.
  explicit SeededRandom(std::uint64_t seed) : seed_(seed), engine_(streamSeed(seed, 0)) {}
  double draw() override { return engine_.draw(); }
  // The counter is raised before use, so the first reseed takes stream 1 and no reseed repeats
  // stream 0.
  void reseed() override { engine_ = SystemRandom(streamSeed(seed_, ++reseeds_)); }

 private:
  // seed_seq takes 32-bit words, so both numbers go in as low half then high half. Of the two
  // words it generates, words[1] becomes the high half of the result.
  static std::uint64_t streamSeed(std::uint64_t seed, std::uint64_t reseed) {
    std::seed_seq mixed{std::uint32_t(seed), std::uint32_t(seed >> 32), std::uint32_t(reseed),
                        std::uint32_t(reseed >> 32)};
    std::uint32_t words[2];
    mixed.generate(std::begin(words), std::end(words));
    return std::uint64_t(words[1]) << 32 | words[0];
  }
  std::uint64_t seed_;
  std::uint64_t reseeds_ = 0;
  SystemRandom engine_;
};

// Thrown when a bout wants a draw past the end of the file; run reports the step and exits with 3.
struct OutOfDraws {};

// Draws from a file, in order; reseeding draws nothing.
class FileRandom : public RandomSource {
 public:
  explicit FileRandom(std::vector<double> draws) : draws_(std::move(draws)) {}
  double draw() override {
    // An empty draws file runs out at the very first draw.
    if (next_ == draws_.size()) throw OutOfDraws{};
    return draws_[next_++];
  }
  void reseed() override {}

 private:
  std::vector<double> draws_;
  std::size_t next_ = 0;
};

// A bout that remembers which step is running, to name the step that wanted a draw.
class NamedBout : public Bout {
 public:
  using Bout::Bout;
  // This is the name given to draws made outside the overridden steps; each override restores it
  // when its step returns.
  const char* step = "the recovery roll";

// Each listed step records its own name, runs the base step, then puts the default name back.
#define ZM_NAMED_STEP(name)     \
  void name() override {        \
    step = #name;               \
    Bout::name();               \
    step = "the recovery roll"; \
  }
  ZM_NAMED_STEP(SENKO)
  ZM_NAMED_STEP(KOUGEKI)
  ZM_NAMED_STEP(KAISINP)
  ZM_NAMED_STEP(HENSINP)
  ZM_NAMED_STEP(SIPPAI)
  ZM_NAMED_STEP(RENZOKUHYOJI)
  ZM_NAMED_STEP(KAISINHYOJI)
  ZM_NAMED_STEP(DAMAGEHYOJI)
#undef ZM_NAMED_STEP
};

struct Options {
  StatEntry east{}, west{};
  std::string eastName = "東", westName = "西";
  std::optional<std::uint64_t> seed;
  std::optional<std::vector<double>> draws;
  // Two answers, both no, unless --answers replaces them.
  std::vector<bool> answers = {false, false};
  std::optional<long> bouts;
};

// The whole text must be the number. "12x" stops at x and fails, "+5" and an empty text fail, and
// a value too large for long fails as out of range.
long wholeNumber(const std::string& text, const std::string& what) {
  long value = 0;
  const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || end != text.data() + text.size() || text.empty()) {
    throw BadArguments{what + ": \"" + text + "\" is not a whole number"};
  }
  return value;
}

StatEntry stats(const std::string& text, const std::string& side) {
  StatEntry entry{};
  std::stringstream in(text);
  std::string part;
  int k = 0;
  while (std::getline(in, part, ',')) {
    // A sixth field ends the loop with k at 6, so too many stats is reported as a wrong count, not
    // as a bad value.
    if (++k > 5) break;
    const long v = wholeNumber(part, "--" + side);
    if (v < 0 || v > 100) throw BadArguments{"--" + side + ": each stat is 0 to 100"};
    entry[k] = static_cast<std::int16_t>(v);
  }
  // getline yields no empty field after a trailing comma, hence the separate check of the last
  // character. An empty text leaves k at 0, so back() is never reached.
  if (k != 5 || text.back() == ',') {
    throw BadArguments{"--" + side + " takes five stats: HP,ATK,DEF,SPD,LUCK"};
  }
  // The arena divides by the starting HP and takes roots of attack and defense: as at the
  // entry desk, these three must be at least 1.
  if (entry[kHp] < 1 || entry[kAttack] < 1 || entry[kDefense] < 1) {
    throw BadArguments{"--" + side + ": HP, attack and defense must be at least 1"};
  }
  return entry;
}

std::vector<double> readDraws(const std::string& path) {
  std::ifstream in(path);
  if (!in) throw BadArguments{"--draws: cannot read " + path};
  std::vector<double> draws;
  std::string line;
  int number = 0;
  while (std::getline(in, line)) {
    ++number;
    // Lines holding only spaces, tabs or carriage returns are skipped but still counted, so
    // messages give the file's own line numbers.
    if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
    std::istringstream field(line);
    double value = 0;
    std::string rest;
    // A line fails if it holds no number, anything after the number ("0.5 x"), or a value outside
    // [0, 1), so 1 and -0.1 are both rejected.
    if (!(field >> value) || (field >> rest) || !(value >= 0.0 && value < 1.0)) {
      throw BadArguments{"--draws: line " + std::to_string(number) +
                         " is not a draw in [0, 1): " + line};
    }
    draws.push_back(value);
  }
  return draws;
}

Options parse(int argc, char** argv) {
  Options o;
  bool haveEast = false, haveWest = false;
  for (int i = 1; i < argc; ++i) {
    const std::string flag = argv[i];
    // Every flag takes one value, so a flag standing last fails here before its name is even
    // checked.
    if (i + 1 >= argc) throw BadArguments{flag + " needs a value"};
    const std::string value = argv[++i];
    if (flag == "--east") {
      o.east = stats(value, "east");
      haveEast = true;
    } else if (flag == "--west") {
      o.west = stats(value, "west");
      haveWest = true;
    } else if (flag == "--east-name") {
      o.eastName = value;
    } else if (flag == "--west-name") {
      o.westName = value;
    } else if (flag == "--seed") {
      const long seed = wholeNumber(value, "--seed");
      if (seed < 0) throw BadArguments{"--seed takes a whole number 0 or above"};
      o.seed = static_cast<std::uint64_t>(seed);
    } else if (flag == "--draws") {
      o.draws = readDraws(value);
    } else if (flag == "--answers") {
      // Each --answers replaces the whole list; an empty value leaves it empty.
      o.answers.clear();
      std::stringstream in(value);
      std::string a;
      while (std::getline(in, a, ',')) {
        if (a != "y" && a != "n") throw BadArguments{"--answers takes y or n, comma-separated"};
        o.answers.push_back(a == "y");
      }
    } else if (flag == "--bouts") {
      o.bouts = wholeNumber(value, "--bouts");
      if (*o.bouts < 1) throw BadArguments{"--bouts takes a whole number 1 or above"};
    } else {
      throw BadArguments{"unknown argument " + flag};
    }
  }
  if (!haveEast || !haveWest) throw BadArguments{"--east and --west are both needed"};
  // Exactly one source of draws is allowed: giving both or neither fails.
  if (o.seed.has_value() == o.draws.has_value()) {
    throw BadArguments{"give either --seed or --draws"};
  }
  if (o.bouts && !o.seed) throw BadArguments{"--bouts goes with --seed"};
  return o;
}

std::string endLine(const Bout& bout) {
  // The printed turn count is capped at 19, so a bout with TURN 23 prints 19.
  const int turns = bout.TURN > 19 ? 19 : bout.TURN;
  return "end " + std::to_string(bout.winner) + " " + std::to_string(bout.prize) + " " +
         std::to_string(turns);
}

int run(const Options& o) {
  Roster roster;
  enterFighter(roster, kEast, o.east, o.eastName);
  enterFighter(roster, kWest, o.west, o.westName);

  // With --bouts every bout reuses the one roster and one generator, so later bouts continue the
  // seed's sequence.
  if (o.bouts) {
    SeededRandom random(*o.seed);
    QuietStage stage(/*rematchAlways=*/true);
    long east = 0, west = 0, timeouts = 0;
    for (long i = 0; i < *o.bouts; ++i) {
      Bout bout(roster, stage, random);
      bout.run();  // every answer is a rematch: the roster is restored for the next bout
      std::cout << endLine(bout) << '\n';
      (bout.winner == kEast ? east : west) += 1;
      if (bout.TURN > 19) ++timeouts;
    }
    std::cout << "summary east=" << east << " west=" << west << " timeouts=" << timeouts
              << " bouts=" << *o.bouts << '\n';
    return 0;
  }

  // parse guarantees that exactly one of seed and draws is set.
  std::unique_ptr<RandomSource> random;
  if (o.seed) {
    random = std::make_unique<SeededRandom>(*o.seed);
  } else {
    random = std::make_unique<FileRandom>(*o.draws);
  }
  LogStage stage([](const std::string& line) { std::cout << line << '\n'; });
  // The remaining answers carry over from one bout to the next.
  std::deque<bool> answers(o.answers.begin(), o.answers.end());
  for (;;) {
    NamedBout bout(roster, stage, *random);
    // The stage is handed the answers still left before each bout starts.
    stage.answer(answers);
    Outcome outcome;
    try {
      outcome = bout.run();
    } catch (const OutOfDraws&) {
      // stdout is flushed first so that the lines already logged appear before the error message.
      std::cout.flush();
      std::cerr << "bout-log: the draws ran out at " << bout.step << " (turn " << bout.TURN
                << ")\n";
      return 3;
    }
    std::cout << endLine(bout) << '\n';
    // The questions asked took their answers from the front of the list.
    const std::size_t asked = outcome == Outcome::Rematch ? 1 : 2;
    // Popping stops at an empty list when fewer answers were given than questions were asked.
    for (std::size_t k = 0; k < asked && !answers.empty(); ++k) answers.pop_front();
    if (outcome != Outcome::Rematch) return 0;  // a redo leaves the arena: nothing more to log
  }
}

}  // namespace

int main(int argc, char** argv) {
  // Only iostreams write here, so dropping the sync with C stdio changes no output order.
  std::ios::sync_with_stdio(false);
  try {
    const Options options = parse(argc, argv);
    return run(options);
  } catch (const BadArguments& bad) {
    // Argument errors exit with 2, an exhausted draws file with 3, and a finished run with 0.
    std::cerr << "bout-log: " << bad.why << '\n' << kUsage;
    return 2;
  }
}
