/*
 * Turns command-line arguments into settings, then prints the stories of consecutive seeds or has
 * them checked. ParseLabArguments looks each argument up in the kOptions table, whose row
 * functions fill in LabSettings, and tests the combination of options once all are read. RunLab
 * then picks one job in the order help, version, check, printing. An error travels as a text,
 * empty meaning none, until Fail prints it and gives status 2.
 */
#include "driver/lab.h"

#include <unistd.h>

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <string_view>
#include <thread>

#include "core/version.h"
#include "core/writer.h"
#include "driver/check.h"
#include "driver/run.h"

namespace backstory {
namespace {

constexpr uint64_t kLastSeed = 4294967295u;

// Decimal digits only: no sign, no spaces, nothing after the number.
bool ParseNumber(std::string_view text, uint64_t limit, uint64_t& value) {
  // Must come before the last test, which reads text[0].
  if (text.empty()) return false;
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  // The end pointer rejects "12x", where from_chars succeeds after two digits. The value is stored
  // before the limit is tested, so it may have changed even when the result is false.
  return error == std::errc{} && end == text.data() + text.size() && text[0] != '-' &&
         text[0] != '+' && value <= limit;
}

using Apply = std::string (*)(LabSettings&, std::string_view);

// The help text and the parser both read these rows. The apply function returns an error text, or
// an empty one once the setting is stored; it gets an empty value when takesValue is false.
struct Option {
  std::string_view name;
  bool takesValue;
  std::string_view valueName;
  std::string_view help;
  Apply apply;
};

// Each option is one row; a new option is a new row.
constexpr Option kOptions[] = {
    {"--seed", true, "N", "tell the story of tick count N (0 to 4294967295)",
     [](LabSettings& s, std::string_view v) -> std::string {
       // Parsed into 64 bits, so that 4294967296 is seen to be too large instead of wrapping to
       // seed 0; after the limit test the cast loses nothing.
       uint64_t n = 0;
       if (!ParseNumber(v, kLastSeed, n)) return "--seed needs a number from 0 to 4294967295";
       s.seed = static_cast<uint32_t>(n);
       s.haveSeed = true;
       return {};
     }},
    {"--count", true, "K", "the stories of seeds N to N+K-1, one after another (default 1)",
     [](LabSettings& s, std::string_view v) -> std::string {
       // The limit is one more than the last seed because seeds start at 0: a count of 4294967296
       // from seed 0 covers every one.
       if (!ParseNumber(v, kLastSeed + 1, s.count) || s.count == 0)
         return "--count needs a number from 1 to 4294967296";
       return {};
     }},
    {"--check", false, "", "check the stories in memory instead of printing them",
     [](LabSettings& s, std::string_view) -> std::string {
       s.check = true;
       return {};
     }},
    {"--threads", true, "T", "with --check: use T threads (default: every core)",
     [](LabSettings& s, std::string_view v) -> std::string {
       uint64_t n = 0;
       if (!ParseNumber(v, 1024, n) || n == 0) return "--threads needs a number from 1 to 1024";
       s.threads = static_cast<unsigned>(n);
       s.haveThreads = true;
       return {};
     }},
    {"--help", false, "", "show this help",
     [](LabSettings& s, std::string_view) -> std::string {
       s.help = true;
       return {};
     }},
    {"--version", false, "", "show the version",
     [](LabSettings& s, std::string_view) -> std::string {
       s.version = true;
       return {};
     }},
};

std::string Usage() {
  std::string text =
      "Usage: backstory-lab --seed N [--count K] [--check [--threads T]]\n"
      "Tells the stories that backstory tells when its tick count is N, N+1, ...\n\n";
  for (const Option& option : kOptions) {
    std::string left(option.name);
    if (option.takesValue) left.append(" ").append(option.valueName);
    // Pads to the help column: "--seed N" is 8 characters and gets 6 spaces. A name and value
    // longer than 14 characters would be cut here, so a longer option needs a wider column.
    left.resize(14, ' ');
    text.append("  ").append(left).append(option.help).append("\n");
  }
  text +=
      "\nExit status: 0 done, 1 a check failed, 2 bad arguments,"
      " 101 standard output could not be written.\n";
  return text;
}

void Print(int fd, const std::string& text) { WriteAllOrDie(fd, text); }

int Fail(const std::string& message) {
  const std::string line = "backstory-lab: " + message + "\n";
  // A failed write changes nothing: the caller gets status 2 either way.
  if (write(STDERR_FILENO, line.data(), line.size()) < 0) {
  }
  return 2;
}

int RunCheck(const LabSettings& settings) {
  SweepOptions options;
  options.firstSeed = settings.seed;
  options.count = settings.count;
  // hardware_concurrency may return 0 when the number is unknown, so at least one thread is asked
  // for.
  options.threads = settings.threads != 0 ? settings.threads
                                          : std::max(1u, std::thread::hardware_concurrency());
  // Progress redraws its line with a carriage return, which suits a terminal but would clutter a
  // log file.
  options.progress = isatty(STDERR_FILENO) != 0;
  const SweepResult result = Sweep(options);
  char line[256];
  std::snprintf(line, sizeof line,
                "checked %llu stories from seed %u on %u threads in %.2f s: %llu failures, "
                "%.0f stories per second\n",
                static_cast<unsigned long long>(result.checked), settings.seed, options.threads,
                result.seconds, static_cast<unsigned long long>(result.failures),
                result.seconds > 0.0 ? static_cast<double>(result.checked) / result.seconds : 0.0);
  Print(STDOUT_FILENO, line);
  if (result.failures == 0) return 0;
  std::snprintf(line, sizeof line, "first failing seed: %u (%s)\n", result.firstFailingSeed,
                result.firstReason.c_str());
  Print(STDOUT_FILENO, line);
  // The sweep keeps only the seed and the reason, so the story is told again from its seed to show
  // the text that failed.
  Print(STDOUT_FILENO, std::string(TellStoryToMemory(result.firstFailingSeed)));
  return 1;
}

}  // namespace

std::string ParseLabArguments(int argc, const char* const* argv, LabSettings& settings) {
  // Indexed like kOptions; it catches a repeated option even when both values agree.
  bool seen[std::size(kOptions)] = {};
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    std::string_view value;
    bool inlineValue = false;
    // Splits "--seed=5" at the first equals sign. An argument without the leading dashes stays
    // whole, so that the error message quotes all of it.
    if (const std::size_t equals = argument.find('='); argument.starts_with("--") &&
                                                       equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
      inlineValue = true;
    }
    std::size_t index = 0;
    while (index < std::size(kOptions) && kOptions[index].name != argument) ++index;
    if (index == std::size(kOptions)) {
      return argument.starts_with("-") ? "unknown option " + std::string(argument)
                                       : "unexpected argument " + std::string(argument);
    }
    const Option& option = kOptions[index];
    if (seen[index]) return std::string(option.name) + " is given twice";
    seen[index] = true;
    if (option.takesValue && !inlineValue) {
      if (i + 1 >= argc) return std::string(option.name) + " needs a value";
      // Takes the next argument whatever it looks like and steps past it: in "--seed --check" the
      // value is "--check", which then fails as a number.
      value = argv[++i];
    } else if (!option.takesValue && inlineValue) {
      return std::string(option.name) + " takes no value";
    }
    if (std::string error = option.apply(settings, value); !error.empty()) return error;
  }
  // Help and version need no seed, but a bad argument anywhere on the line has already been
  // reported by now.
  if (settings.help || settings.version) return {};
  if (!settings.haveSeed) return "--seed N is required (see --help)";
  // The sum is made in 64 bits and cannot wrap. Seed 4294967290 with count 6 ends exactly on the
  // last seed and passes; count 7 does not.
  if (settings.seed + settings.count - 1 > kLastSeed)
    return "--count runs past seed 4294967295";
  if (settings.haveThreads && !settings.check) return "--threads only goes with --check";
  return {};
}

int RunLab(int argc, const char* const* argv) {
  LabSettings settings;
  if (const std::string error = ParseLabArguments(argc, argv, settings); !error.empty())
    return Fail(error);
  if (settings.help) {
    Print(STDOUT_FILENO, Usage());
    return 0;
  }
  if (settings.version) {
    Print(STDOUT_FILENO, "backstory-lab " + std::string(kVersion) + "\n");
    return 0;
  }
  if (settings.check) return RunCheck(settings);
  for (uint64_t i = 0; i < settings.count; ++i) {
    TellStoryForTick(static_cast<uint32_t>(settings.seed + i));
  }
  // Stories gather in the writer's buffer, which is handed over by itself only when room runs out;
  // without this call the last part would be lost.
  FlushOutput();
  return 0;
}

}  // namespace backstory
