/*
 * Turns the command line into LabSettings, driven by a table in which a row holds an option's
 * name, its help and the function that stores its value. ParseLabArguments walks argv once, finds
 * the row, settles where the value comes from and calls that function; CheckCombination then
 * judges the whole, using the have... flags to tell a given value from a default. LabUsage prints
 * from the same table, so the option list follows the rows. Errors travel as text, an empty string
 * meaning success, and the first one ends the parsing.
 */
#include "lab/options.h"

#include <algorithm>
#include <array>
#include <charconv>
#include <string_view>

#include "echo/echo.h"

namespace backstory {
namespace {

// The largest value a uint32_t seed can hold. There are kLastSeed + 1 seeds, the limit for --count
// and --within, and that sum needs 64 bits.
constexpr uint64_t kLastSeed = 4294967295u;

// Decimal digits only: no sign, no spaces, nothing after the number.
bool ParseNumber(std::string_view text, uint64_t limit, uint64_t& value) {
  if (text.empty() || text[0] == '-' || text[0] == '+') return false;
  // from_chars stops at the first character that is no digit, so 12x is refused because end falls
  // short of the text's end. A number above the limit is already stored in value when this returns
  // false, so a caller must not use value after a failure.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  return error == std::errc{} && end == text.data() + text.size() && value <= limit;
}

// Takes an option's value; an option whose value may be left out gets a
// view with no data when it is.
using Apply = std::string (*)(LabSettings&, std::string_view);

// The formats' names as a list ("text, markdown, jsonl or journal"), with
// their notes or without, put together while compiling.
template <bool kNotes>
consteval std::size_t FormatListSize() {
  std::size_t size = 0;
  for (std::size_t i = 0; i < std::size(kFormats); ++i) {
    // The separators must cost here what FormatListChars writes: nothing before the first name, 4
    // for " or " before the last, 2 for ", " before the others. For text, markdown, jsonl or
    // journal that is 4 + (8 + 2) + (5 + 2) + (7 + 4) = 32.
    size += kFormats[i].name.size() + (i == 0 ? 0 : i + 1 == std::size(kFormats) ? 4 : 2);
    if (kNotes && !kFormats[i].note.empty()) size += kFormats[i].note.size() + 3;
  }
  return size;
}

// Must change together with FormatListSize: a size too small does not compile, since the write
// past the end happens in a constant expression, and one too large leaves zero bytes in the text.
template <bool kNotes>
consteval std::array<char, FormatListSize<kNotes>()> FormatListChars() {
  std::array<char, FormatListSize<kNotes>()> chars{};
  std::size_t at = 0;
  const auto put = [&](std::string_view text) {
    for (const char c : text) chars[at++] = c;
  };
  for (std::size_t i = 0; i < std::size(kFormats); ++i) {
    if (i > 0) put(i + 1 == std::size(kFormats) ? " or " : ", ");
    put(kFormats[i].name);
    if (kNotes && !kFormats[i].note.empty()) {
      put(" (");
      put(kFormats[i].note);
      put(")");
    }
  }
  return chars;
}

constexpr auto kFormatNameChars = FormatListChars<false>();
constexpr auto kFormatHelpChars = FormatListChars<true>();
// The arrays have no closing zero, so the views need the length passed. They point into the
// arrays, which live as long as the program.
constexpr std::string_view kFormatNames{kFormatNameChars.data(), kFormatNameChars.size()};
constexpr std::string_view kFormatHelp{kFormatHelpChars.data(), kFormatHelpChars.size()};

// A row of the option table. The parser goes by name, valueName and repeatable, the usage text by
// the strings, and apply stores the value and returns an error text or an empty one.
struct Option {
  std::string_view name;
  std::string_view valueName;  // empty: the option takes no value; in [...]: it may
  bool repeatable;
  std::string_view help;
  std::string_view example;
  // A plain function pointer: the rows' lambdas capture nothing, so they convert to it and the
  // table can be constexpr.
  Apply apply;
};

// Each option is one row; a new option is a new row.
constexpr Option kOptions[] = {
    {"--seed", "N", false, "the story that backstory tells at tick count N (0 to 4294967295)", "--seed 132",
     [](LabSettings& s, std::string_view v) -> std::string {
       uint64_t n = 0;
       if (!ParseNumber(v, kLastSeed, n)) return "--seed needs a number from 0 to 4294967295";
       s.seed = static_cast<uint32_t>(n);
       s.haveSeed = true;
       return {};
     }},
    {"--count", "K", false, "seeds N to N+K-1 (default 1); in a search, also with --stats: the first K found",
     "--seed 0 --count 1000",
     [](LabSettings& s, std::string_view v) -> std::string {
       // ParseNumber has no lower limit, so zero is refused here. That also keeps seed + count - 1
       // in CheckCombination from falling below the seed.
       if (!ParseNumber(v, kLastSeed + 1, s.count) || s.count == 0)
         return "--count needs a number from 1 to 4294967296";
       s.haveCount = true;
       return {};
     }},
    {"--match", "PATTERN", true, "stories matching PATTERN, a regular expression (see Patterns); all must match",
     "--match 'a female (dark )?elf' --match 'You are married'",
     [](LabSettings& s, std::string_view v) -> std::string {
       s.match.emplace_back(v);
       return {};
     }},
    {"--where", "CONDITION", true, "characters meeting CONDITION: race=dwarf, age>=100, married; all must hold",
     "--where race=dwarf --where sex=female --where 'age>=100'",
     [](LabSettings& s, std::string_view v) -> std::string {
       s.where.emplace_back(v);
       return {};
     }},
    {"--list", "[FACT]", false, "the facts a condition can name, with their kinds; or every value of FACT",
     "--list race",
     [](LabSettings& s, std::string_view v) -> std::string {
       s.list = true;
       // --list= gives an empty view that still has data, so it names a fact with the empty text,
       // while --list alone leaves listFact unset.
       if (v.data() != nullptr) s.listFact = std::string(v);
       return {};
     }},
    {"--not", "PATTERN", true, "with --match or --where: leave out stories that match PATTERN (repeatable)",
     "--match dwarf --not 'not married'",
     [](LabSettings& s, std::string_view v) -> std::string {
       s.exclude.emplace_back(v);
       return {};
     }},
    {"--within", "S", false, "with --match or --where: look at S seeds at the most (default: all 4294967296)",
     "--match 'filthy rich' --seed 0 --within 100000",
     [](LabSettings& s, std::string_view v) -> std::string {
       if (!ParseNumber(v, kLastSeed + 1, s.within) || s.within == 0)
         return "--within needs a number from 1 to 4294967296";
       s.haveWithin = true;
       return {};
     }},
    {"--format", "F", false, kFormatHelp, "--seed 0 --count 10 --format jsonl",
     [](LabSettings& s, std::string_view v) -> std::string {
       const auto row =
           std::find_if(std::begin(kFormats), std::end(kFormats), [&](const FormatRow& f) { return f.name == v; });
       if (row == std::end(kFormats)) return "--format needs " + std::string(kFormatNames);
       s.format = row->format;
       s.haveFormat = true;
       return {};
     }},
    {"--stats", "", false, "count races, trades, wealth and more over seeds N to N+K-1, or the K found",
     "--stats --seed 0 --count 1000000",
     [](LabSettings& s, std::string_view) -> std::string {
       s.stats = true;
       return {};
     }},
    {"--check", "", false, "check the stories in memory instead of printing them", "--check --seed 0 --count 100000000",
     [](LabSettings& s, std::string_view) -> std::string {
       s.check = true;
       return {};
     }},
    {"--threads", "T", false, "with --check, --match, --where or --stats: use T threads (default: every core)",
     "--check --seed 0 --count 1000000 --threads 2",
     [](LabSettings& s, std::string_view v) -> std::string {
       uint64_t n = 0;
       // 0 is refused because LabSettings uses it for every core; leaving the option out is how to
       // ask for that.
       if (!ParseNumber(v, 1024, n) || n == 0) return "--threads needs a number from 1 to 1024";
       s.threads = static_cast<unsigned>(n);
       s.haveThreads = true;
       return {};
     }},
    {"--help", "", false, "show this help", "--help",
     [](LabSettings& s, std::string_view) -> std::string {
       s.help = true;
       return {};
     }},
    {"--version", "", false, "show the version", "--version",
     [](LabSettings& s, std::string_view) -> std::string {
       s.version = true;
       return {};
     }},
};

// Arguments that make sense alone but not together.
std::string CheckCombination(const LabSettings& s) {
  const bool search = s.Searching();
  // Comes first and, with the return after it, frees the rules below from thinking of --list.
  if (s.list && (search || !s.exclude.empty() || s.check || s.stats || s.haveSeed || s.haveCount || s.haveFormat ||
                 s.haveThreads || s.haveWithin))
    return "--list goes alone";
  if (s.list) return {};
  if (!s.Searching() && !s.exclude.empty()) return "--not only goes with a search (--match or --where)";
  if (s.check && (search || s.stats || s.haveFormat))
    return "--check goes with no --match, --where, --not, --stats or --format";
  if (s.stats && s.haveFormat) return "--stats has its own output: no --format";
  if (s.haveThreads && !s.check && !search && !s.stats)
    return "--threads only goes with --check, --match, --where or --stats";
  if (s.haveWithin && !search) return "--within only goes with a search (--match or --where)";
  // A plain search may start without a given seed; a range, a check or anything with --stats may
  // not.
  if (!s.haveSeed && (!search || s.stats)) return "--seed N is required (see --help)";
  // A search goes on from 0 after the last seed; a range may not.
  if (!search && s.seed + s.count - 1 > kLastSeed) {
    // From seed 4294967290 a --count of 10 would end at 4294967299, so it is refused with at most
    // 4294967295 - 4294967290 + 1 = 6. count is 64 bits wide, so the sum does not wrap.
    return "--count runs past seed 4294967295: from seed " + std::to_string(s.seed) + " it is at most " +
           std::to_string(kLastSeed - s.seed + 1);
  }
  return {};
}

}  // namespace

// A value comes from --name=value or from the next argument. Options are applied as they are read,
// so settings may be partly filled when an error is returned.
std::string ParseLabArguments(int argc, const char* const* argv, LabSettings& settings) {
  bool seen[std::size(kOptions)] = {};
  for (int i = 1; i < argc; ++i) {
    std::string_view argument = argv[i];
    std::string_view value;
    bool inlineValue = false;
    // Only the first = splits, so --where=age>=100 gives --where and age>=100.
    if (const std::size_t equals = argument.find('='); argument.starts_with("--") && equals != std::string_view::npos) {
      value = argument.substr(equals + 1);
      argument = argument.substr(0, equals);
      inlineValue = true;
    }
    std::size_t index = 0;
    while (index < std::size(kOptions) && kOptions[index].name != argument) ++index;
    if (index == std::size(kOptions)) {
      return (argument.starts_with("-") ? "unknown option '" : "unexpected argument '") + Echo(argument) +
             "' (backstory-lab --help lists the options)";
    }
    const Option& option = kOptions[index];
    if (seen[index] && !option.repeatable) return std::string(option.name) + " is given twice";
    seen[index] = true;
    const bool takesValue = !option.valueName.empty();
    const bool optional = option.valueName.starts_with('[');
    // An optional value is taken from the next argument unless that starts with --, so --list
    // --help reads as two options. Otherwise value stays without data, which tells apply that it
    // was left out.
    if (optional && !inlineValue) {
      if (i + 1 < argc && !std::string_view(argv[i + 1]).starts_with("--")) value = argv[++i];
    } else if (takesValue && !inlineValue) {
      if (i + 1 >= argc) return std::string(option.name) + " needs a value";
      // An option right after it means its value was left out: read as the
      // value, it would leave the next argument to be refused instead.
      const std::string_view next = argv[i + 1];
      // Cut at = so that --seed=5 is recognised as an option too. Only names in the table are held
      // back: a pattern such as --x is still taken as the value.
      const std::string_view nextName = next.substr(0, next.find('='));
      if (std::ranges::any_of(kOptions, [&](const Option& o) { return o.name == nextName; })) {
        return std::string(option.name) + " needs a value before " + std::string(nextName);
      }
      value = argv[++i];
    } else if (!takesValue && inlineValue) {
      return std::string(option.name) + " takes no value";
    }
    if (std::string error = option.apply(settings, value); !error.empty()) return error;
  }
  // The combination is not judged for these two, so --help alone does not ask for a seed.
  // Arguments that could not be read have already been refused above.
  if (settings.help || settings.version) return {};
  return CheckCombination(settings);
}

std::string LabUsage() {
  std::size_t width = 0;
  for (const Option& option : kOptions) {
    // The + 1 is the space between name and value. --where CONDITION gives 7 + 1 + 9 = 17, the
    // widest, and the other rows are padded to it.
    width = std::max(width, option.name.size() + (option.valueName.empty() ? 0 : option.valueName.size() + 1));
  }
  std::string text =
      "Usage: backstory-lab --seed N [--count K] [--format F]\n"
      "       backstory-lab [--where CONDITION]... [--match PATTERN]... [--not PATTERN]... [--seed N]\n"
      "                     [--count K] [--within S] [--format F]\n"
      "       backstory-lab --stats --seed N [--count K] [--where CONDITION]... [--match PATTERN]...\n"
      "                     [--not PATTERN]... [--within S] [--threads T]\n"
      "       backstory-lab --check --seed N [--count K] [--threads T]\n"
      "       backstory-lab --list [FACT]\n"
      "Tells, finds, counts or checks the stories that backstory tells when its tick count is N, N+1, ...\n"
      "A search (--where, --match) scans upward from N (default: the current tick), goes on from 0 after\n"
      "4294967295 and looks at every seed once at the most; with --stats it counts the K stories it finds.\n"
      "A condition names a fact of the character (--list names them) and a value: words that --list FACT\n"
      "lists, case ignored, with = or !=; numbers with = != < <= > >=; a yes/no fact alone means yes.\n"
      "A story that fails a condition stops as soon as it is decided; the patterns are read only for the\n"
      "characters that meet every condition.\n\n"
      "Options:\n";
  const std::string patterns =
      "\nPatterns: case is always ignored; . is any character but CR or LF; ^ is the start of a line\n"
      "(the start of the story or after LF) and may stand only at the pattern's start or right after \\n;\n"
      "$ is the end of a line (right before its CR) and may stand only at the pattern's end or right\n"
      "before \\r. Classes, groups, | and the repeats * + ? {n} {n,} {n,m} (counts up to 1000), \\d \\w \\s\n"
      "\\b and \\xHH work as usual; backreferences, lookaround, named groups, inline options such as\n"
      "(?i), possessive repeats, \\A \\z \\Z \\G and \\p{...} are refused. At most 64 --match and 64 --not.\n";
  for (const Option& option : kOptions) {
    std::string left(option.name);
    if (!option.valueName.empty()) left.append(" ").append(option.valueName);
    left.resize(width, ' ');
    text.append("  ").append(left).append("  ").append(option.help).append("\n");
    // Indented by the same two spaces, column width and two spaces as the row above, so that the
    // example starts under the help.
    text.append("  ")
        .append(std::string(width, ' '))
        .append("  e.g. backstory-lab ")
        .append(option.example)
        .append("\n");
  }
  text += patterns;
  text +=
      "\nExit status: 0 done, 1 a check failed, or a search found fewer stories than asked for, or no\n"
      "character can be what it asks for; 2 bad arguments; 3 the search failed; 101 standard output\n"
      "could not be written.\n";
  return text;
}

}  // namespace backstory
